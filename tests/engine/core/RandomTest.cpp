#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace
{

// The same seed gives the same run on every compiler: a point takes its
// coordinates from consecutive draws in x, y, z order (retried until inside).
TEST(RandomTest, InsideUnitSphereDrawsXThenYThenZ)
{
    for (std::uint64_t seed : {1ull, 7ull, 0x5EEDull})
    {
        engine::Random random(seed);
        engine::Random replay(seed);
        for (int i = 0; i < 20; ++i)
        {
            glm::vec3 expected;
            do
            {
                expected.x = replay.Range(-1.0f, 1.0f);
                expected.y = replay.Range(-1.0f, 1.0f);
                expected.z = replay.Range(-1.0f, 1.0f);
            } while (expected.x * expected.x + expected.y * expected.y + expected.z * expected.z > 1.0f);
            EXPECT_EQ(random.InsideUnitSphere(), expected) << "seed " << seed << ", point " << i;
        }
    }
}

} // namespace
