// Resuming N suspended routines: each waits for the next frame, so every
// routine step resumes all of them. Compared with BM_EngineTweenStep/1000.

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
} // namespace

RoutineWorld::RoutineWorld(std::size_t routines)
{
    engine::Scene& scene = Engine.Scenes().CreateScene("Bench");
    Host = &scene.CreateGameObject("host").AddComponent<RoutineHost>();
    Engine.Scenes().FinishBuilding(scene);
    for (std::size_t i = 0; i < routines; ++i)
    {
        Host->StartRoutine(EveryFrame(&Resumes));
    }
}

} // namespace bench

namespace
{

void BM_RoutineResume(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    bench::RoutineWorld world(count);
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
BENCHMARK(BM_RoutineResume)->Arg(1000)->Repetitions(5);

} // namespace
