#include "engine/core/Random.h"

namespace engine
{

namespace
{
std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k)
{
    return (x << k) | (x >> (32 - k));
}
} // namespace

void Random::Seed(std::uint64_t seed)
{
    const std::uint64_t a = SplitMix(seed);
    const std::uint64_t b = SplitMix(seed);
    m_State[0] = static_cast<std::uint32_t>(a);
    m_State[1] = static_cast<std::uint32_t>(a >> 32);
    m_State[2] = static_cast<std::uint32_t>(b);
    m_State[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::Next()
{
    const std::uint32_t result = Rotl(m_State[1] * 5, 7) * 9;
    const std::uint32_t t = m_State[1] << 9;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = Rotl(m_State[3], 11);
    return result;
}

float Random::Value()
{
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max)
{
    // 24 bits over the closed interval, so both ends can come out.
    const float t = static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
    {
        return min;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32));
}

glm::vec3 Random::InsideUnitSphere()
{
    for (;;)
    {
        // One draw a statement: the order of a call's arguments is up to the
        // compiler, and the same seed must give the same point on every build.
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        const glm::vec3 p(x, y, z);
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f)
        {
            return p;
        }
    }
}

} // namespace engine
