/*
 * Builds left-handed view and perspective matrices from the object's Transform and uses their
 * product in both directions: forward to turn a world point into pixels, inverted to turn a pixel
 * into a ray. Both conversions take their pixel size from Viewport(), so they undo each other only
 * while that size and the pose stay the same. The search for a main camera stands apart and needs
 * a current Engine.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace engine::ui
{

glm::ivec2 Camera::Viewport() const
{
    // Both sides must be positive: a half-set size such as (800, 0) falls through to the Input's
    // screen.
    if (ViewportSize.x > 0 && ViewportSize.y > 0)
    {
        return ViewportSize;
    }
    if (const Input* input = Input::TryCurrent())
    {
        return input->ScreenSize();
    }
    return {1080, 1920};
}

glm::mat4 Camera::View() const
{
    const Transform& t = GetTransform();
    const glm::vec3 position = t.Position();
    return glm::lookAtLH(position, position + t.Forward(), t.Up());
}

glm::mat4 Camera::Projection() const
{
    const glm::ivec2 viewport = Viewport();
    const float aspect = viewport.y > 0 ? float(viewport.x) / float(viewport.y) : 1.0f;
    return glm::perspectiveLH_NO(glm::radians(FovY), aspect, Near, Far);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const
{
    const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    const glm::vec2 viewport(Viewport());
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // NDC y runs up and pixel y down, hence the minus: in a 1080 x 1920 view NDC (0, 0) lands on
    // (540, 960) and (-1, 1) on (0, 0).
    return {(ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y, clip.w};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const
{
    const glm::vec2 viewport(Viewport());
    const glm::vec2 ndc(screen.x / viewport.x * 2.0f - 1.0f, 1.0f - screen.y / viewport.y * 2.0f);
    const glm::mat4 inverse = glm::inverse(ViewProjection());
    // Depth -1 is the near plane in this projection's -1..1 range, so the ray starts on that
    // plane, not at the camera's position.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Camera* Camera::Main()
{
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr)
    {
        return nullptr;
    }
    Camera* found = nullptr;
    engine->Scenes().ForEachLoaded(
        [&](const Scene& scene)
        {
            for (const auto& root : scene.Roots())
            {
                std::vector<Camera*> cameras;
                // Once a camera is found, later roots are still visited but no longer searched.
                if (found == nullptr)
                {
                    root->GetComponentsInChildren(cameras);
                }
                for (Camera* camera : cameras)
                {
                    if (found == nullptr && camera->IsActiveAndEnabled())
                    {
                        found = camera;
                    }
                }
            }
        });
    return found;
}

} // namespace engine::ui
