/*
 * Builds the view and projection matrices and maps world points to pixels, with y running down
 * from the top.
 */
#include "render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace render
{

glm::mat4 Camera::View() const
{
    return glm::lookAt(Position, Target, Up);
}

glm::mat4 Camera::Projection(glm::ivec2 viewport) const
{
    // A viewport of zero height would divide by zero, so it counts as square.
    const float aspect = viewport.y > 0 ? float(viewport.x) / float(viewport.y) : 1.0f;
    return glm::perspective(glm::radians(FovY), aspect, Near, Far);
}

glm::vec2 Camera::WorldToScreen(glm::vec3 point, glm::ivec2 viewport) const
{
    const glm::vec4 clip = ViewProjection(viewport) * glm::vec4(point, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Moves -1..1 to 0..1 and flips y: in a 540 by 960 viewport, (0.5, 0.5) lands at (405, 240).
    return {(ndc.x * 0.5f + 0.5f) * float(viewport.x), (0.5f - ndc.y * 0.5f) * float(viewport.y)};
}

glm::mat4 ScreenProjection(glm::ivec2 viewport)
{
    // Bottom and top are swapped to put y = 0 at the upper edge, matching WorldToScreen.
    return glm::ortho(0.0f, float(viewport.x), float(viewport.y), 0.0f, -1.0f, 1.0f);
}

} // namespace render
