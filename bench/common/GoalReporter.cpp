/*
 * Reduces the runs the benchmark library hands over to one set of best times per full run name,
 * all in nanoseconds. ReportRuns fills that map during the run, so the three getters, which share
 * one lookup, return nothing before it.
 */
#include "common/GoalReporter.h"

#include <algorithm>
#include <unistd.h>

namespace bench
{

GoalReporter::GoalReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Defaults : OO_Tabular) {}

void GoalReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs)
    {
        // Aggregates must stay out: a standard deviation, being small, would win the minimum
        // below.
        if (run.error_occurred || run.run_type != Run::RT_Iteration)
        {
            continue;
        }
        // The multiplier is units per second: for milliseconds 1e9 / 1e3 gives 1e6.
        const double toNanoseconds = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        Times times;
        times.Cpu = run.GetAdjustedCPUTime() * toNanoseconds;
        times.Real = run.GetAdjustedRealTime() * toNanoseconds;
        const bool manual = run.benchmark_name().find("/manual_time") != std::string::npos;
        times.Robust = manual ? times.Real : times.Cpu;
        // Taken unscaled, so the counter must already hold nanoseconds.
        if (const auto median = run.counters.find("median_ns"); median != run.counters.end())
        {
            times.Robust = median->second.value;
        }
        const auto [entry, added] = m_Best.try_emplace(run.benchmark_name(), times);
        if (!added)
        {
            // Each minimum is separate, so the figures may come from different repetitions.
            entry->second.Cpu = std::min(entry->second.Cpu, times.Cpu);
            entry->second.Real = std::min(entry->second.Real, times.Real);
            entry->second.Robust = std::min(entry->second.Robust, times.Robust);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

const GoalReporter::Times* GoalReporter::Find(const std::string& name) const
{
    for (const auto& [runName, times] : m_Best)
    {
        // The slash lets BM_A match BM_A/8 but not BM_AB; among several matches the first in name
        // order wins.
        if (runName == name || runName.rfind(name + "/", 0) == 0)
        {
            return &times;
        }
    }
    return nullptr;
}

std::optional<double> GoalReporter::CpuTime(const std::string& name) const
{
    const Times* times = Find(name);
    return times != nullptr ? std::optional<double>(times->Cpu) : std::nullopt;
}

std::optional<double> GoalReporter::RealTime(const std::string& name) const
{
    const Times* times = Find(name);
    return times != nullptr ? std::optional<double>(times->Real) : std::nullopt;
}

std::optional<double> GoalReporter::Time(const std::string& name) const
{
    const Times* times = Find(name);
    return times != nullptr ? std::optional<double>(times->Robust) : std::nullopt;
}

} // namespace bench
