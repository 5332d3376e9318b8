/*
 * Reads local calendar time as ticks and elapsed time as seconds from two separate clocks, so a
 * change of the system time shifts NowTicks but not RealSeconds.
 */
#include "platform/common/SystemClock.h"

#include "platform/common/Ticks.h"

#include <ctime>

namespace platform
{

SystemClock::SystemClock() : m_Start(std::chrono::steady_clock::now()) {}

std::int64_t SystemClock::NowTicks() const
{
    const auto now = std::chrono::system_clock::now();
    const std::int64_t nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    // The offset of the local zone at this moment, daylight saving included.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // localtime_r fills this tm instead of the static buffer that localtime shares between calls.
    std::tm local{};
    localtime_r(&seconds, &local);
    return TicksFromUnixNanoseconds(nanoseconds, local.tm_gmtoff);
}

double SystemClock::RealSeconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
}

} // namespace platform
