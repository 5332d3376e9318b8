/*
 * Builds view and projection matrices from the object's transform, maps between world points and
 * screen pixels with them, and finds the main camera. Viewport supplies both the aspect ratio and
 * the pixel mapping, so the two agree. The main camera's answer is file-level state shared by the
 * cameras: making, destroying, enabling or disabling one clears it, and the next Main() walks the
 * loaded scenes again.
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
    // Both sides must be positive; a size with one side at zero counts as unset.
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
    // lookAtLH wants a point to look at, not a direction, hence position plus forward.
    return glm::lookAtLH(position, position + t.Forward(), t.Up());
}

glm::mat4 Camera::Projection() const
{
    const glm::ivec2 viewport = Viewport();
    const float aspect = viewport.y > 0 ? float(viewport.x) / float(viewport.y) : 1.0f;
    // The NO variant gives depths from -1 at Near to 1 at Far; ScreenPointToRay relies on these
    // two values.
    return glm::perspectiveLH_NO(glm::radians(FovY), aspect, Near, Far);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const
{
    const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    const glm::vec2 viewport(Viewport());
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // The y term is flipped because pixels run downwards. With a 1080 x 1920 viewport, ndc (0.5,
    // 0.5) becomes pixel (810, 480).
    return {(ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y, clip.w};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const
{
    const glm::vec2 viewport(Viewport());
    const glm::vec2 ndc(screen.x / viewport.x * 2.0f - 1.0f, 1.0f - screen.y / viewport.y * 2.0f);
    const glm::mat4 inverse = glm::inverse(ViewProjection());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    // The inverse matrix yields homogeneous points, so each must be divided by its own w before
    // the two can be subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    // The origin lies on the near plane, not at the camera's position.
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

namespace
{
// The answer of the last walk; valid until a camera changes.
Ref<Camera> MainCamera;
// Kept apart from the Ref so that "there is no camera" can be remembered too, without a walk on
// each call.
bool MainCameraKnown = false;

void ForgetMainCamera()
{
    MainCameraKnown = false;
    MainCamera.Reset();
}

void CollectCameras(const GameObject& object, Camera*& found)
{
    // An inactive object ends the search of its whole subtree. Once a camera is found, the
    // remaining calls return at once, which keeps the first one in hierarchy order.
    if (found != nullptr || !object.ActiveInHierarchy())
    {
        return;
    }
    if (object.HasMark(MarkCamera))
    {
        for (const auto& component : object.Components())
        {
            Camera* camera = detail::As<Camera>(component.get());
            if (camera != nullptr && !camera->IsDestroyed() && camera->IsActiveAndEnabled())
            {
                found = camera;
                return;
            }
        }
    }
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    {
        CollectCameras(transform.GetChild(i).GetGameObject(), found);
    }
}
} // namespace

Camera::Camera()
{
    // The new camera may come before the remembered one in the hierarchy.
    ForgetMainCamera();
}

Camera::Camera(const Camera& other)
    : Component(other), FovY(other.FovY), Near(other.Near), Far(other.Far), ViewportSize(other.ViewportSize)
{
    ForgetMainCamera();
}

Camera::~Camera()
{
    ForgetMainCamera();
}

void Camera::OnEnable()
{
    ForgetMainCamera();
}

void Camera::OnDisable()
{
    ForgetMainCamera();
}

Camera* Camera::Main()
{
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr)
    {
        return nullptr;
    }
    if (MainCameraKnown)
    {
        Camera* known = MainCamera.Get();
        // Deactivated with its object (no callback when it never woke): walk again.
        if (known == nullptr || known->IsActiveAndEnabled())
        {
            return known;
        }
    }
    Camera* found = nullptr;
    engine->Scenes().ForEachLoaded(
        [&](const Scene& scene)
        {
            for (const auto& root : scene.Roots())
            {
                CollectCameras(*root, found);
            }
        });
    MainCamera = found;
    MainCameraKnown = true;
    return found;
}

} // namespace engine::ui
