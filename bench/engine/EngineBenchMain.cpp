// Runs the engine benchmarks, then prints the goal lines:
//   goal tween_step_vs_tweeny:          engine / tweeny per tween-step, 10,000 mixed tweens (<= 0.25)
//   goal tween_allocations:             allocations of a warm round of tween churn (<= 0)
//   goal kill_by_target_scaling:        kill by target with 10,000 live / with 1,000 live (<= 1.2)
//   goal routine_resume_allocations:    allocations per routine resume (<= 0)
//   goal routine_resume_vs_tween_step:  1,000 resumes / stepping 1,000 tweens (<= 2)

#include "AllocationChecks.h"
#include "common/GoalReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{

void PrintGoal(const char* name, double measured, double target)
{
    std::printf("goal %s: %.3g (goal <= %g) %s\n", name, measured, target,
                measured <= target ? "met" : "missed");
}

void PrintRatioGoal(const bench::GoalReporter& reporter, const char* name, const std::string& ours,
                    const std::string& reference, double target)
{
    const std::optional<double> a = reporter.Time(ours);
    const std::optional<double> b = reporter.Time(reference);
    if (!a || !b || *b <= 0.0)
    {
        std::printf("goal %s: not measured (goal <= %g) missed\n", name, target);
        return;
    }
    PrintGoal(name, *a / *b, target);
}

} // namespace

int main(int argc, char** argv)
{
    // Repetitions of the benchmarks run interleaved in random order, so a busy
    // spell of the machine does not fall on one side of a ratio only. A flag
    // on the command line still overrides this.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::fflush(stdout);
    PrintRatioGoal(reporter, "tween_step_vs_tweeny", "BM_EngineTweenStep/10000", "BM_TweenyStep/10000", 0.25);
    PrintGoal("tween_allocations", static_cast<double>(bench::TweenChurnAllocations()), 0.0);
    PrintRatioGoal(reporter, "kill_by_target_scaling", "BM_KillByTarget/10000", "BM_KillByTarget/1000", 1.2);
    PrintGoal("routine_resume_allocations", bench::RoutineResumeAllocations(), 0.0);
    PrintRatioGoal(reporter, "routine_resume_vs_tween_step", "BM_RoutineResume/1000",
                   "BM_EngineTweenStep/1000", 2.0);
    return 0;
}
