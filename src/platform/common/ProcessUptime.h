#pragma once
// How long the running process has existed, counted from its start by the
// system (before the program's own code runs: loading and linking included),
// for start-up timing in logs and benchmarks. Linux only (/proc); elsewhere
// nothing. Resolution: the system's clock tick (10 ms on most machines).

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform
{

std::optional<double> SecondsSinceProcessStart();

// The start time field (clock ticks after boot) of a /proc/<pid>/stat line;
// nothing when the line is malformed. The command name in it may itself hold
// spaces and parentheses.
std::optional<std::uint64_t> ParseProcessStartTicks(std::string_view statLine);

} // namespace platform
