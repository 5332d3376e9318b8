/*
 * Checks the vector helpers with plain arithmetic on literals: replacing or shifting one
 * component, comparing floats under a relative tolerance, and comparing points by x and z alone.
 */
#include "game/crew/Vector3Extensions.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace game::Vector3Extensions;

TEST(Vector3ExtensionsTest, ComponentHelpersChangeOnlyTheirComponent)
{
    const glm::vec3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(WithY(v, -5.0f), glm::vec3(1.0f, -5.0f, 3.0f));
    EXPECT_EQ(AddX(v, 0.5f), glm::vec3(1.5f, 2.0f, 3.0f));
    EXPECT_EQ(AddZ(v, -0.5f), glm::vec3(1.0f, 2.0f, 2.5f));
    // The helpers return a changed copy, so the input must come out untouched.
    EXPECT_EQ(v, glm::vec3(1.0f, 2.0f, 3.0f));
}

struct ApproxCase
{
    float A;
    float B;
    bool Equal;
};

TEST(Vector3ExtensionsTest, ToleranceIsRelativeWithATinyFloor)
{
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The allowed gap grows with magnitude: at 1000 a gap of 0.0009 passes and 0.002 fails, while
    // at 1 even 2e-6 fails. The limit itself is excluded, so a gap of exactly 8 x tiny from zero
    // is unequal.
    const ApproxCase cases[] = {
        {1000.0f, 1000.0009f, true}, // within a millionth of 1000
        {1000.0f, 1000.002f, false},
        {-1000.0f, -1000.0009f, true},
        {0.0f, 0.0001f, false}, // no absolute slack worth the name
        {0.0f, 0.0f, true},
        {0.0f, 7.0f * tiny, true}, // the floor: 8 x the smallest positive float
        {0.0f, 8.0f * tiny, false},
        {1.0f, 1.0f + 2e-6f, false},
        {1e-3f, 1e-3f * (1.0f + 5e-7f), true},
    };
    for (const ApproxCase& c : cases)
    {
        EXPECT_EQ(Approximately(c.A, c.B), c.Equal) << c.A << " vs " << c.B;
        // Swapped arguments must give the same answer.
        EXPECT_EQ(Approximately(c.B, c.A), c.Equal) << c.B << " vs " << c.A;
    }
}

TEST(Vector3ExtensionsTest, ApproximatelyXZIgnoresHeight)
{
    EXPECT_TRUE(ApproximatelyXZ({2.0f, 0.0f, -3.0f}, {2.0f, 100.0f, -3.0f}));
    EXPECT_FALSE(ApproximatelyXZ({2.0f, 0.0f, -3.0f}, {2.001f, 0.0f, -3.0f}));
    EXPECT_FALSE(ApproximatelyXZ({2.0f, 0.0f, -3.0f}, {2.0f, 0.0f, -3.001f}));
}

} // namespace
