#pragma once
// FaceCamera: a billboard. Each frame its object takes the main camera's
// world rotation, so a world-space canvas or sprite stays square to the view
// whichever way its parent turns. Without a camera it keeps its rotation.

#include "engine/object/Component.h"

namespace engine::ui
{

class FaceCamera : public Component
{
protected:
    void Update() override;
};

} // namespace engine::ui
