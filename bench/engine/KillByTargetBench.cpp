// Killing all tweens of one target while N other tweens live. Each iteration
// gives each of 200 victims four tweens (move, rotate, scale, a delayed call
// on it), then times only the KillTweensOf calls. Every eighth iteration ends
// with an untimed step, which drops the dead entries and keeps the N live
// tweens going. Besides the mean, the median iteration is reported (counter
// median_ns): a busy machine's interruptions of a few iterations leave it be.

#include "BenchWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{

constexpr std::size_t VictimCount = 200;
constexpr std::int64_t StepEvery = 8;

void BM_KillByTarget(benchmark::State& state)
{
    const auto live = static_cast<std::size_t>(state.range(0));
    bench::EngineWorld world(live + VictimCount);
    world.StartMixedTweens(live);
    world.StepTweens();
    engine::TweenManager& tweens = world.Engine.Tweens();
    int calls = 0;
    std::int64_t iteration = 0;
    std::vector<double> times;
    times.reserve(1 << 20);
    const engine::Action count([&calls] { ++calls; });
    for (auto _ : state)
    {
        for (std::size_t v = 0; v < VictimCount; ++v)
        {
            engine::GameObject& victim = *world.Objects[live + v];
            tweens.Move(victim, glm::vec3(1, 2, 3), 1.0f);
            tweens.Rotate(victim, bench::EndRotation(v), 1.0f);
            tweens.Scale(victim, glm::vec3(2.0f), 1.0f);
            tweens.DelayedCall(1.0f, count, false, &victim);
        }
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t v = 0; v < VictimCount; ++v)
        {
            tweens.KillTweensOf(*world.Objects[live + v]);
        }
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        if (times.size() < times.capacity())
        {
            times.push_back(seconds);
        }
        if (++iteration % StepEvery == 0)
        {
            world.StepTweens();
        }
    }
    if (tweens.ActiveCount() != live || calls != 0)
    {
        state.SkipWithError("the kills left tweens behind or completed them");
    }
    if (!times.empty())
    {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        state.counters["median_ns"] = times[times.size() / 2] * 1e9;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * VictimCount));
}
BENCHMARK(BM_KillByTarget)->Arg(1000)->Arg(10000)->UseManualTime()->Repetitions(5);

} // namespace
