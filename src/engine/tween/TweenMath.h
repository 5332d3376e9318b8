#pragma once
// The tween manager's maths: the shake's repeatable directions, the inline
// eases, and a spherical blend whose angle is read once at a tween's start.
// Private to src/engine/tween.

#include "engine/tween/Ease.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstdint>

namespace engine::detail
{

inline std::uint32_t ShakeHash(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// A repeatable pseudo-random direction for shake step k.
inline glm::vec3 ShakeDirection(std::uint32_t seed, std::uint32_t k)
{
    auto unit = [](std::uint32_t h) { return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f; };
    const std::uint32_t h = ShakeHash(seed ^ (k * 0x9E3779B9u));
    return glm::vec3(unit(h), unit(ShakeHash(h + 1)), unit(ShakeHash(h + 2)));
}

// Evaluate with the default ease and linear inline (the same formulas).
inline float EaseAt(Ease ease, float t)
{
    if (ease == Ease::OutQuad)
    {
        return -t * (t - 2.0f);
    }
    if (ease == Ease::Linear)
    {
        return t;
    }
    return Evaluate(ease, t);
}

// sin(x): its Taylor polynomial to x^11 on [-pi/2, pi/2], where it is exact to
// float rounding (error below 6e-8); the library's elsewhere.
inline float Sine(float x)
{
    if (std::abs(x) > glm::half_pi<float>())
    {
        return std::sin(x);
    }
    const float x2 = x * x;
    return x * (1.0f +
                x2 * (-1.0f / 6.0f +
                      x2 * (1.0f / 120.0f +
                            x2 * (-1.0f / 5040.0f + x2 * (1.0f / 362880.0f + x2 * (-1.0f / 39916800.0f))))));
}

// Spherical blend from a to b (a dot b >= 0) by e, given their angle and the
// inverse of its sine (read once at the start). Unit length as it is; where
// the two are too close for the angle to be exact, a normalised linear blend
// (as glm::slerp decides).
inline glm::quat Slerp(const glm::quat& a, const glm::quat& b, float angle, float inverseSine, float e)
{
    if (angle == 0.0f)
    {
        return glm::normalize(glm::quat(glm::mix(a.w, b.w, e), glm::mix(a.x, b.x, e), glm::mix(a.y, b.y, e),
                                        glm::mix(a.z, b.z, e)));
    }
    return (Sine((1.0f - e) * angle) * inverseSine) * a + (Sine(e * angle) * inverseSine) * b;
}

// The angle between two rotations for Slerp; 0 where they are so close that
// a linear blend is exact enough.
inline float AngleBetween(const glm::quat& a, const glm::quat& b)
{
    const float cosine = glm::dot(a, b);
    return cosine > 1.0f - glm::epsilon<float>() ? 0.0f : std::acos(cosine);
}

} // namespace engine::detail
