/*
 * Converts a Fill into the two vectors that the quad shader tests each fragment against.
 * QuadBatch::Add asks IsFillEmpty first and drops such quads, then packs the result of
 * MakeQuadFillParams into the vertices. Both functions depend on their argument alone.
 */
#include "render/QuadFill.h"

#include <algorithm>
#include <glm/ext/scalar_constants.hpp>

namespace render
{

bool IsFillEmpty(const Fill& fill)
{
    // The negated comparison also counts a NaN amount as empty. Without a fill mode the amount is
    // ignored.
    return fill.Mode != FillMode::None && !(fill.Amount > 0.0f);
}

QuadFillParams MakeQuadFillParams(const Fill& fill)
{
    QuadFillParams params;
    const float amount = std::clamp(fill.Amount, 0.0f, 1.0f);
    // A full quad keeps A.x at 0, so the shader skips the test and rounding cannot drop fragments
    // at the far edge.
    if (fill.Mode == FillMode::None || amount >= 1.0f)
        return params;
    const int origin = fill.Origin;
    const float clockwise = fill.Clockwise ? 1.0f : 0.0f;
    const float pi = glm::pi<float>();
    switch (fill.Mode)
    {
    case FillMode::None:
        break;
    case FillMode::Horizontal:
        // With amount 0.25 and origin 1 the shader measures 1 - x from the right edge and discards
        // above 0.25, leaving the right quarter. Origins other than 1 count as left.
        params.A = origin == 1 ? glm::vec4(1.0f, amount, 0.5f, 0.0f) : glm::vec4(1.0f, amount, -0.5f, 0.0f);
        params.B = origin == 1 ? glm::vec4(-1.0f, 0.0f, 0.0f, 0.0f) : glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
        break;
    case FillMode::Vertical:
        // The same test along y; origins other than 1 fill from the bottom.
        params.A = origin == 1 ? glm::vec4(1.0f, amount, 0.0f, 0.5f) : glm::vec4(1.0f, amount, 0.0f, -0.5f);
        params.B = origin == 1 ? glm::vec4(0.0f, -1.0f, 0.0f, 0.0f) : glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
        break;
    case FillMode::Radial90:
    {
        // Corners bottom-left, top-left, top-right, bottom-right, each with the
        // edge a clockwise sweep starts along and the one a counter-clockwise starts along.
        static const glm::vec2 Pivots[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
        static const glm::vec2 ClockwiseStarts[4] = {
            {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}};
        static const glm::vec2 CounterStarts[4] = {{1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}};
        // Clamping keeps an out-of-range origin inside the tables: 7 is treated as 3.
        const int corner = std::clamp(origin, 0, 3);
        const glm::vec2 start = fill.Clockwise ? ClockwiseStarts[corner] : CounterStarts[corner];
        params.A = {2.0f, amount, Pivots[corner].x, Pivots[corner].y};
        // The shader multiplies the sweep by the amount, so 0.5 shows 45 degrees.
        params.B = {start.x, start.y, pi * 0.5f, clockwise};
        break;
    }
    case FillMode::Radial180:
    {
        // Edges bottom, left, top, right: pivot at the edge's middle, inward normal.
        static const glm::vec2 Pivots[4] = {{0.0f, -0.5f}, {-0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 0.0f}};
        static const glm::vec2 Normals[4] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}};
        const int edge = std::clamp(origin, 0, 3);
        const glm::vec2 n = Normals[edge];
        // Turns the inward normal a quarter turn against the sweep. For the bottom edge, normal
        // (0, 1) gives (-1, 0) when clockwise: the sweep starts left, passes up and ends right.
        const glm::vec2 start = fill.Clockwise ? glm::vec2(-n.y, n.x) : glm::vec2(n.y, -n.x);
        params.A = {2.0f, amount, Pivots[edge].x, Pivots[edge].y};
        params.B = {start.x, start.y, pi, clockwise};
        break;
    }
    case FillMode::Radial360:
    {
        static const glm::vec2 Starts[4] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}};
        const glm::vec2 start = Starts[std::clamp(origin, 0, 3)];
        // The pivot is the centre; amount 0.25 from the top, clockwise, shows the top-right
        // quarter.
        params.A = {2.0f, amount, 0.0f, 0.0f};
        params.B = {start.x, start.y, 2.0f * pi, clockwise};
        break;
    }
    }
    return params;
}

} // namespace render
