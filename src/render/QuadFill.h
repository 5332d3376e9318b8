#pragma once

#include "render/RenderFrame.h"

#include <glm/vec4.hpp>

namespace render
{

// The fill of a quad as the quad shader reads it. In the quad's own frame
// (centre 0, x right, y up, half-size 0.5):
//  A.x = 0 none, 1 linear, 2 radial; A.y = amount; A.zw = start point / pivot;
//  B.xy = linear axis / radial start ray; B.z = radial sweep in radians;
//  B.w = 1 when the sweep runs clockwise on screen.
struct QuadFillParams
{
    glm::vec4 A{0.0f};
    glm::vec4 B{0.0f};
};

QuadFillParams MakeQuadFillParams(const Fill& fill);

// True when the fill leaves nothing to draw (amount 0 or less).
bool IsFillEmpty(const Fill& fill);

} // namespace render
