/*
 * Converts calendar dates and Unix times to ticks by adding an offset to UnixEpochTicks.
 */
#include "platform/common/Ticks.h"

#include <chrono>

namespace platform
{

std::int64_t TicksFromDateTime(int year, int month, int day, int hour, int minute, int second)
{
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    const std::int64_t daysSinceUnix = date.time_since_epoch().count();
    // For example, 1970-01-02 01:00 gives UnixEpochTicks + TicksPerDay + TicksPerHour.
    return UnixEpochTicks + daysSinceUnix * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
           second * TicksPerSecond;
}

std::int64_t TicksFromUnixNanoseconds(std::int64_t unixNanoseconds, std::int64_t utcOffsetSeconds)
{
    // Floor division keeps moments before 1970 on the right tick.
    std::int64_t ticks = unixNanoseconds / 100;
    // Integer division rounds toward zero: -150 / 100 is -1 with remainder -50, so one more is
    // taken off to give -2.
    if (unixNanoseconds % 100 < 0)
    {
        --ticks;
    }
    return UnixEpochTicks + ticks + utcOffsetSeconds * TicksPerSecond;
}

} // namespace platform
