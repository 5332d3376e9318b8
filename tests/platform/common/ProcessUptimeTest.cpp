/*
 * Checks how the age of the process is found: first the parsing of a Linux stat line for its start
 * time, with fixed lines, then the live value against the real clock.
 */
#include "platform/common/ProcessUptime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace
{

TEST(ProcessUptimeTest, ReadsTheStartTimeFieldOfAStatLine)
{
    // Everything after the command name, starting at the state letter. The start time is the 20th
    // entry counted from there, 1069668.
    const std::string tail = " R 5462 5462 13575 0 -1 4194304 101 0 0 0 0 0 0 0 20 0 1 0 1069668 3133440 383";
    struct Case
    {
        std::string Line;
        std::optional<std::uint64_t> Expected;
    };
    const Case cases[] = {
        {"5468 (cat)" + tail, 1069668},
        // The command name is the program's to choose: spaces and ')' in it.
        {"5468 (my game) 1 2)" + tail, 1069668},
        {"5468 (cat) R 5462 5462", std::nullopt}, // cut short
        {"5468 cat" + tail, std::nullopt},        // no command name
        {"5468 (cat) R 1 1 1 0 -1 4 1 0 0 0 0 0 0 0 20 0 1 0 12x4", std::nullopt},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(platform::ParseProcessStartTicks(c.Line), c.Expected) << c.Line;
    }
}

TEST(ProcessUptimeTest, CountsFromTheProcessStartAndGoesOnWithTheClock)
{
    const std::optional<double> first = platform::SecondsSinceProcessStart();
    ASSERT_TRUE(first.has_value());
    EXPECT_GE(*first, 0.0);
    EXPECT_LT(*first, 3600.0) << "this test process started moments ago";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::optional<double> second = platform::SecondsSinceProcessStart();
    ASSERT_TRUE(second.has_value());
    // The sleep lasts at least 50 ms; asking for 40 leaves room for rounding in the clock
    // readings.
    EXPECT_GE(*second - *first, 0.04);
}

} // namespace
