/*
 * Checks which time scales are accepted, using a log sink that collects error messages. A
 * non-finite scale is refused with one error and the old scale stays.
 */
#include "engine/core/Time.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

TEST(TimeTest, TimeScaleRefusesNonFiniteValuesAndClampsNegativeOnes)
{
    std::vector<std::string> errors;
    engine::Log::SetSink(
        [&](engine::LogLevel level, std::string_view message)
        {
            if (level == engine::LogLevel::Error)
            {
                errors.emplace_back(message);
            }
        });
    engine::Time time;
    time.SetTimeScale(0.5f);
    const float refused[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    for (float scale : refused)
    {
        SCOPED_TRACE(scale);
        errors.clear();
        time.SetTimeScale(scale);
        EXPECT_EQ(time.TimeScale(), 0.5f);
        EXPECT_EQ(errors.size(), 1u);
    }
    // One real second at the kept scale of 0.5 gives half a second of game time.
    time.BeginFrame(1.0);
    EXPECT_DOUBLE_EQ(time.GameTime(), 0.5);

    errors.clear();
    // A negative scale becomes 0 without an error.
    time.SetTimeScale(-2.0f);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    time.SetTimeScale(3.0f);
    EXPECT_EQ(time.TimeScale(), 3.0f);
    EXPECT_TRUE(errors.empty());
    // The sink refers to the local errors vector, so it is taken out before that goes away.
    engine::Log::SetSink({});
}

} // namespace
