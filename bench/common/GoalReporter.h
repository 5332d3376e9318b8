#pragma once
// The console reporter every benchmark binary runs with: it keeps the usual
// output and remembers each benchmark's time per iteration, from which main
// prints the goal lines after the run.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench
{

class GoalReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that a log stays plain text.
    GoalReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    // Nanoseconds per iteration of the benchmark named `name`, or whose name
    // starts with `name/` (arguments, repetitions and manual time add
    // suffixes); the best of its repetitions, the one least disturbed by
    // whatever else the machine was doing. Nothing when it did not run.
    //  - CpuTime leaves out the time the process was not running: for pure work.
    //  - RealTime is the wall time: for what waits on a disk or a GPU.
    //  - Time is the benchmark's own robust figure: its median_ns counter where
    //    it reports one, else the wall time of a manual-time benchmark, else CPU time.
    std::optional<double> CpuTime(const std::string& name) const;
    std::optional<double> RealTime(const std::string& name) const;
    std::optional<double> Time(const std::string& name) const;

private:
    struct Times
    {
        double Cpu = 0.0;
        double Real = 0.0;
        double Robust = 0.0;
    };
    const Times* Find(const std::string& name) const;

    std::map<std::string, Times> m_Best;
};

} // namespace bench
