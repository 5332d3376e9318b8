/*
 * Copies only the rotation, so the object lies parallel to the view plane rather than turning
 * towards the camera.
 */
#include "engine/ui/FaceCamera.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Camera.h"

namespace engine::ui
{

void FaceCamera::Update()
{
    if (const Camera* camera = Camera::Main())
    {
        GetTransform().SetRotation(camera->GetTransform().Rotation());
    }
}

} // namespace engine::ui
