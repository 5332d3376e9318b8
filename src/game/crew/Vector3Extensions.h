#pragma once
// Vector3Extensions: small component-wise helpers on 3-vectors, and the
// approximate comparison the workers use to detect that they have arrived.
//
// Every helper returns a new value and leaves its argument alone.

#include <glm/vec3.hpp>

namespace game::Vector3Extensions
{

// v with its y replaced.
constexpr glm::vec3 WithY(glm::vec3 v, float y)
{
    return {v.x, y, v.z};
}
// v with x added to its x.
constexpr glm::vec3 AddX(glm::vec3 v, float x)
{
    return {v.x + x, v.y, v.z};
}
// v with z added to its z.
constexpr glm::vec3 AddZ(glm::vec3 v, float z)
{
    return {v.x, v.y, v.z + z};
}

// |b - a| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float): a
// relative tolerance of one millionth with a negligible absolute floor, so
// two values near 1000 within 0.001 are equal while 0 and 0.0001 are not.
bool Approximately(float a, float b);

// x and z approximately equal (x compared first); y is ignored.
bool ApproximatelyXZ(glm::vec3 v, glm::vec3 other);

} // namespace game::Vector3Extensions
