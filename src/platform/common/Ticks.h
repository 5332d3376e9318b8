#pragma once
// Calendar ticks: a local date and time as the count of 100-nanosecond
// intervals since 0001-01-01 00:00 (10,000,000 ticks per second). Saved in
// the save file and used for offline income, so the epoch and unit are fixed.

#include <cstdint>

namespace platform
{

inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
inline constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
inline constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
// 1970-01-01 00:00 in ticks.
inline constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;

// Ticks of a proleptic Gregorian date and time (month 1..12, day 1..31).
std::int64_t TicksFromDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Ticks of a moment given as nanoseconds since 1970-01-01 00:00 plus the
// local offset from UTC in seconds, truncated to whole ticks.
std::int64_t TicksFromUnixNanoseconds(std::int64_t unixNanoseconds, std::int64_t utcOffsetSeconds);

} // namespace platform
