// Resuming N suspended routines: each waits for the next frame, so every
// routine step resumes all of them. Compared with BM_EngineTweenStep/1000.
// BM_RoutineInlineAwait: the same with a hand-over each way every frame (a
// routine awaits an inline one that waits a frame), what the scheduler's
// resume loop carries.

#include "RoutineResumeBench.h"

#include <benchmark/benchmark.h>

namespace bench
{

namespace
{
engine::Routine EveryFrame(std::uint64_t* resumes)
{
    for (;;)
    {
        ++*resumes;
        co_await engine::WaitForNextFrame{};
    }
}
engine::Routine OneFrame(std::uint64_t* resumes)
{
    ++*resumes;
    co_await engine::WaitForNextFrame{};
}

engine::Routine EveryFrameInline(std::uint64_t* resumes)
{
    for (;;)
    {
        co_await OneFrame(resumes);
    }
}
} // namespace

RoutineWorld::RoutineWorld(std::size_t routines, bool inlineAwaits)
{
    engine::Scene& scene = Engine.Scenes().CreateScene("Bench");
    Host = &scene.CreateGameObject("host").AddComponent<RoutineHost>();
    Engine.Scenes().FinishBuilding(scene);
    for (std::size_t i = 0; i < routines; ++i)
    {
        Host->StartRoutine(inlineAwaits ? EveryFrameInline(&Resumes) : EveryFrame(&Resumes));
    }
}

} // namespace bench

namespace
{

// Steps a world of state.range(0) routines, each resuming once a frame.
void StepRoutines(benchmark::State& state, bool inlineAwaits)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    bench::RoutineWorld world(count, inlineAwaits);
    world.Step();
    for (auto _ : state)
    {
        world.Step();
    }
    if (world.Engine.Routines().Count() != count)
    {
        state.SkipWithError("routines ended during the run");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

void BM_RoutineResume(benchmark::State& state)
{
    StepRoutines(state, false);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Repetitions(5);

void BM_RoutineInlineAwait(benchmark::State& state)
{
    StepRoutines(state, true);
}
BENCHMARK(BM_RoutineInlineAwait)->Arg(1000)->Repetitions(5);

} // namespace
