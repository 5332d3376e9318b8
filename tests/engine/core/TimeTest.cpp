/*
 * Drives a Time by hand, with no engine, to check which scales it accepts and how far one frame
 * moves its clocks. The first test listens for error lines through the log's sink, which is shared
 * by the whole program and so must be put back at the end.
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
    // The sink writes into the local `errors`, so it has to be replaced before that vector goes
    // out of scope.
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
    time.BeginFrame(0.1);
    // The refused values left the scale at 0.5, so 0.1 real seconds give 0.05 game seconds.
    EXPECT_DOUBLE_EQ(time.GameTime(), 0.05);

    errors.clear();
    time.SetTimeScale(-2.0f);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    time.SetTimeScale(3.0f);
    EXPECT_EQ(time.TimeScale(), 3.0f);
    EXPECT_TRUE(errors.empty());
    engine::Log::SetSink({});
}

// A long real frame (back from a pause, a hidden page, a stall) steps no more
// than the cap, in game and in real time alike; 0 lifts the cap.
TEST(TimeTest, AFrameStepsAtMostTheMaximumFrameTime)
{
    engine::Time time;
    EXPECT_DOUBLE_EQ(time.MaximumDeltaTime(), engine::Time::DefaultMaximumDeltaTime);
    time.SetTimeScale(2.0f);
    time.BeginFrame(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(time.DeltaTime(), 2.0 / 60.0) << "a short frame is not touched";
    time.BeginFrame(180.0);
    EXPECT_DOUBLE_EQ(time.RealDeltaTime(), 0.1);
    // The cap comes first and the scale after it: 180 s is cut to 0.1 s, then doubled to 0.2 s.
    EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.2);
    EXPECT_DOUBLE_EQ(time.RealTime(), 1.0 / 60.0 + 0.1);
    time.SetMaximumDeltaTime(0.0);
    time.BeginFrame(5.0);
    EXPECT_DOUBLE_EQ(time.RealDeltaTime(), 5.0);
}

} // namespace
