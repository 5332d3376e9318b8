#pragma once
// Touch: the first finger on the screen, as the current frame's input sees it.
// The desktop mouse counts as a finger while its button is held.
//
// - HasInput(): at least one finger touches the screen.
// - Position(): screen pixels (top-left origin, y down) of the first touch,
//   z = 0; (0, 0, 0) when nothing touches the screen.
// - Phase(): the first touch's phase; Canceled when nothing touches.

#include "engine/input/TouchPhase.h"

#include <glm/vec3.hpp>

namespace game
{

class Touch
{
public:
    static int Count();
    static bool HasInput() { return Count() > 0; }
    static glm::vec3 Position();
    static engine::TouchPhase Phase();
};

} // namespace game
