#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace render
{

// A perspective camera looking from Position at Target. FovY is the vertical
// field of view in degrees; the aspect ratio comes from the viewport.
struct Camera
{
    glm::vec3 Position{0.0f, 12.0f, -14.0f};
    glm::vec3 Target{0.0f, 0.0f, 0.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
    float FovY = 45.0f;
    float Near = 0.1f;
    float Far = 200.0f;

    glm::mat4 View() const;
    glm::mat4 Projection(glm::ivec2 viewport) const;
    glm::mat4 ViewProjection(glm::ivec2 viewport) const { return Projection(viewport) * View(); }
    // Where a world point lands on screen, in pixels from the top-left corner.
    glm::vec2 WorldToScreen(glm::vec3 point, glm::ivec2 viewport) const;

    friend bool operator==(const Camera&, const Camera&) = default;
};

// Maps pixels (origin top-left, y down) to clip space, for screen-space UI.
glm::mat4 ScreenProjection(glm::ivec2 viewport);

} // namespace render
