/*
 * Compares floats, and points in the horizontal plane, using a tolerance that grows with the
 * larger magnitude.
 */
#include "game/crew/Vector3Extensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::Vector3Extensions
{

bool Approximately(float a, float b)
{
    // Keeps the tolerance above zero, so two zeros pass the strict comparison.
    constexpr float Floor = 8.0f * std::numeric_limits<float>::denorm_min();
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Floor);
    return std::fabs(b - a) < tolerance;
}

bool ApproximatelyXZ(glm::vec3 v, glm::vec3 other)
{
    return Approximately(v.x, other.x) && Approximately(v.z, other.z);
}

} // namespace game::Vector3Extensions
