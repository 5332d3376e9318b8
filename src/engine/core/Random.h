#pragma once
// The one seedable random source of the game (xoshiro128**), so that tests and
// simulations replay exactly. Main thread only.

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine
{

class Random
{
public:
    explicit Random(std::uint64_t seed = 0x5EED) { Seed(seed); }

    void Seed(std::uint64_t seed);

    // Uniform in [0, 1).
    float Value();
    // Uniform float in [min, max].
    float Range(float min, float max);
    // Uniform integer in [min, max); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform point inside the unit sphere.
    glm::vec3 InsideUnitSphere();

private:
    std::uint32_t Next();

    std::uint32_t m_State[4];
};

} // namespace engine
