#pragma once

#include "engine/input/TouchPhase.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine
{

// One finger on one frame. Position is in pixels of the drawable, origin at the
// top-left corner, y down (as the platform reports it).
struct Touch
{
    std::int64_t FingerId = 0;
    glm::vec2 Position{0.0f};
    glm::vec2 DeltaPosition{0.0f}; // moved since the previous frame
    TouchPhase Phase = TouchPhase::Canceled;
};

} // namespace engine
