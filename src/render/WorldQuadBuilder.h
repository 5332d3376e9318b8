#pragma once

#include "render/Camera.h"
#include "render/RenderFrame.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace render
{

// Corners of a camera-facing quad (a particle) centred on `center`, `size`
// wide and high in world units, turned by `rotation` radians in the view plane.
std::array<glm::vec3, 4> BillboardCorners(const Camera& camera, glm::vec3 center, glm::vec2 size,
                                          float rotation = 0.0f);

// Corners of a rectangle on a world-space canvas. The canvas plane has x to
// the right and y up; `canvasToWorld` places it in the world (position,
// rotation, scale of the canvas). `min` is the rectangle's bottom-left corner.
std::array<glm::vec3, 4> CanvasCorners(const glm::mat4& canvasToWorld, glm::vec2 min, glm::vec2 size);

} // namespace render
