/*
 * Works out the age of the running process by subtracting its start time, read from
 * /proc/self/stat, from the time since boot. The parser touches no file and builds on every
 * platform; the measuring function returns nothing off Linux or when a step fails.
 */
#include "platform/common/ProcessUptime.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>

#if defined(__linux__)
#include <ctime>
#include <unistd.h>
#endif

namespace platform
{

std::optional<std::uint64_t> ParseProcessStartTicks(std::string_view statLine)
{
    // "pid (comm) state ppid ...": the fields after the command name's last
    // ')' are numbered from 3; the start time is field 22.
    const std::size_t close = statLine.rfind(')');
    if (close == std::string_view::npos)
    {
        return std::nullopt;
    }
    std::string_view rest = statLine.substr(close + 1);
    constexpr int StartTimeField = 22;
    for (int field = 3; field <= StartTimeField; ++field)
    {
        const std::size_t begin = rest.find_first_not_of(' ');
        if (begin == std::string_view::npos)
        {
            return std::nullopt;
        }
        rest = rest.substr(begin);
        // find gives npos on the line's last field; min turns that into the rest of the line.
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (field == StartTimeField)
        {
            std::uint64_t ticks = 0;
            const auto [at, error] = std::from_chars(rest.data(), rest.data() + end, ticks);
            // The number must fill the whole field, so "12x" is refused rather than read as 12.
            if (error != std::errc() || at != rest.data() + end)
            {
                return std::nullopt;
            }
            return ticks;
        }
        rest = rest.substr(end);
    }
    return std::nullopt;
}

std::optional<double> SecondsSinceProcessStart()
{
#if defined(__linux__)
    std::ifstream file("/proc/self/stat");
    std::string line;
    if (!std::getline(file, line))
    {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> start = ParseProcessStartTicks(line);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    // CLOCK_BOOTTIME also counts time spent suspended, as the start field does.
    if (!start || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
    {
        return std::nullopt;
    }
    const double nowSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    // At 100 ticks a second, a start of 12345 and a boot clock of 125.00 s give 125.00 - 123.45 =
    // 1.55 s.
    return nowSeconds - static_cast<double>(*start) / static_cast<double>(ticksPerSecond);
#else
    return std::nullopt;
#endif
}

} // namespace platform
