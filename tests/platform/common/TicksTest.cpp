/*
 * Checks the conversion of calendar dates and Unix time to ticks of 100 nanoseconds counted from 1
 * January of year 1, then compares the system clock with the same scale.
 */
#include "platform/common/Ticks.h"
#include "platform/common/SystemClock.h"

#include <chrono>
#include <gtest/gtest.h>

namespace platform
{
namespace
{

// One row of the table: a date and time and the tick count it must give.
struct DateTicks
{
    int Year, Month, Day, Hour, Minute, Second;
    std::int64_t Ticks;
};

TEST(TicksTest, KnownDatesGiveKnownTicks)
{
    // A day has 864'000'000'000 ticks. 1 March of year 1 is 31 + 28 = 59 days in, which gives
    // 50'976'000'000'000. The later rows reach across century rules, a leap day and the last
    // second of year 9999.
    const DateTicks cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 3, 1, 0, 0, 0, 50'976'000'000'000},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
        {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
        {2024, 2, 29, 12, 34, 56, 638'448'068'960'000'000},
        {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000},
    };
    for (const DateTicks& c : cases)
    {
        EXPECT_EQ(TicksFromDateTime(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second), c.Ticks)
            << c.Year << "-" << c.Month << "-" << c.Day;
    }
}

TEST(TicksTest, UnixTimeAddsLocalOffsetAndFloorsToWholeTicks)
{
    EXPECT_EQ(TicksFromUnixNanoseconds(0, 0), UnixEpochTicks);
    // 1'500 ns are 15 ticks, and the offset is in seconds, so 3600 adds one hour.
    EXPECT_EQ(TicksFromUnixNanoseconds(1'500, 3600), UnixEpochTicks + 15 + TicksPerHour);
    // Rounding toward zero would give 0 here, but a moment before the epoch belongs to the tick
    // before it. Exactly -100 ns is also -1, so flooring must not take off one more.
    EXPECT_EQ(TicksFromUnixNanoseconds(-1, 0), UnixEpochTicks - 1);
    EXPECT_EQ(TicksFromUnixNanoseconds(-100, 0), UnixEpochTicks - 1);
}

TEST(TicksTest, SystemClockIsNearTheUtcCalendar)
{
    const SystemClock clock;
    const std::int64_t utcNanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count();
    const std::int64_t utcTicks = TicksFromUnixNanoseconds(utcNanoseconds, 0);
    // Local time zones lie within 14 hours of UTC.
    EXPECT_LE(std::llabs(clock.NowTicks() - utcTicks), 14 * TicksPerHour + TicksPerMinute);
    const double before = clock.RealSeconds();
    EXPECT_GE(clock.RealSeconds(), before);
}

} // namespace
} // namespace platform
