// Stepping N mixed tweens of the engine: one step of the tween manager, the
// clock advanced as a frame would, nothing else of the frame.

#include "BenchWorld.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_EngineTweenStep(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    bench::EngineWorld world(count);
    world.StartMixedTweens(count);
    world.StepTweens(); // the frame they were made in: they start on the next
    world.StepTweens(); // start values read
    long steps = 0;
    for (auto _ : state)
    {
        if (++steps == bench::RoundSteps)
        {
            state.PauseTiming();
            world.Engine.Tweens().KillAll();
            world.StartMixedTweens(count);
            world.StepTweens();
            world.StepTweens();
            steps = 0;
            state.ResumeTiming();
        }
        world.StepTweens();
    }
    benchmark::DoNotOptimize(world.Floats.data());
    if (world.Engine.Tweens().ActiveCount() != count)
    {
        state.SkipWithError("tweens ended during the run; lengthen them");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_EngineTweenStep)->Arg(1000)->Arg(10000)->Repetitions(5);

} // namespace
