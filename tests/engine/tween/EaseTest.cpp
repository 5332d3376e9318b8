/*
 * Walks the Ease values from 0 to InOutBounce and checks both ends of each curve.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace
{

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne)
{
    for (int e = 0; e <= static_cast<int>(engine::Ease::InOutBounce); ++e)
    {
        const auto ease = static_cast<engine::Ease>(e);
        EXPECT_NEAR(engine::Evaluate(ease, 0.0f), 0.0f, 1e-3f) << e;
        EXPECT_NEAR(engine::Evaluate(ease, 1.0f), 1.0f, 1e-3f) << e;
    }
    // Out-quad at half way: 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(engine::Evaluate(engine::DefaultEase, 0.5f), 0.75f) << "the default is out-quad";
}

} // namespace
