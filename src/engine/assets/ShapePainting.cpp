/*
 * Signed distances in pixels, which Paint and Cut turn into coverage; Segment alone is never
 * negative, so its caller subtracts half the stroke width.
 */
#include "engine/assets/ShapePainting.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine::ShapePainting
{

float RoundBox(glm::vec2 p, glm::vec2 halfSize, float radius)
{
    // Shrinking the box by the radius and taking the radius off at the end rounds the corners; the
    // min term supplies the negative depth inside.
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v)
{
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i)
    {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // Each edge crossing the point's height on one side of it flips the sign, so an odd count
        // gives a negative distance.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
        {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

} // namespace engine::ShapePainting
