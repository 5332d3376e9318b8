#pragma once
// Camera: a perspective view from its object's Transform (+z forward, +y up,
// +x to the right on screen). Render-free: it only answers projection
// questions (world canvases, "is this screen point inside that rectangle");
// the app hands the same pose and field of view to the renderer.
//
// Screen points are in pixels, origin at the top-left corner, y down.

#include "engine/object/GameObject.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui
{

struct Ray
{
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f}; // unit length
};

class Camera : public Component
{
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    float FovY = 45.0f; // vertical field of view, degrees
    float Near = 0.1f;
    float Far = 200.0f;
    // Pixels of the view; (0, 0) means the screen size of the current Input.
    glm::ivec2 ViewportSize{0, 0};

    glm::ivec2 Viewport() const;
    glm::mat4 View() const;
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }

    // x, y: the screen point; z: distance in front of the camera (negative behind).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The ray from the camera through the screen point.
    Ray ScreenPointToRay(glm::vec2 screen) const;

    // The first active, enabled camera of the loaded scenes, or null.
    // Remembered until a camera is made, enabled, disabled or destroyed, so
    // that asking every frame costs no walk of the scenes.
    static Camera* Main();

    std::uint8_t ObjectMarks() const override { return MarkCamera; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::ui
