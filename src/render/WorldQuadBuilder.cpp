/*
 * Turns a camera-facing particle or a canvas rectangle into four world points, both in the order
 * top-left, top-right, bottom-right, bottom-left.
 */
#include "render/WorldQuadBuilder.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace render
{

std::array<glm::vec3, 4> BillboardCorners(const Camera& camera, glm::vec3 center, glm::vec2 size,
                                          float rotation)
{
    const glm::vec3 forward = glm::normalize(camera.Target - camera.Position);
    const glm::vec3 cameraRight = glm::normalize(glm::cross(forward, camera.Up));
    // Needs no normalize, being the cross product of two perpendicular unit vectors. The view
    // direction must not be parallel to Up, or cameraRight has no length to normalize.
    const glm::vec3 cameraUp = glm::cross(cameraRight, forward);
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    const glm::vec3 right = (c * cameraRight + s * cameraUp) * (size.x * 0.5f);
    const glm::vec3 up = (-s * cameraRight + c * cameraUp) * (size.y * 0.5f);
    return {center - right + up, center + right + up, center + right - up, center - right - up};
}

std::array<glm::vec3, 4> CanvasCorners(const glm::mat4& canvasToWorld, glm::vec2 min, glm::vec2 size)
{
    auto place = [&](float x, float y) { return glm::vec3(canvasToWorld * glm::vec4(x, y, 0.0f, 1.0f)); };
    // With y up, max.y is the top edge, so it comes first below.
    const glm::vec2 max = min + size;
    return {place(min.x, max.y), place(max.x, max.y), place(max.x, min.y), place(min.x, min.y)};
}

} // namespace render
