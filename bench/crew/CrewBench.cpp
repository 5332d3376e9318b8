// Benchmark of the crew: a level with 1,000 workers on one large building,
// stepped headless at 60 frames a second. Workers are the game's own: box
// figures with their animators and effects, taking real pieces from the
// level service's building. Measures the median frame's logic
// cost while every worker walks, its ratio to a minimal reference loop that
// moves 1,000 points toward their targets with the same arithmetic, and the
// heap allocations per frame (every operator new of this binary is counted).
// Prints the goal lines
//   goal frame_1000_workers_budget: <us> (goal <= 167) met|missed
//   goal frame_1000_workers_vs_reference: <ratio> (goal <= 10) met|missed
//   goal frame_1000_workers_allocations: <per frame> (goal <= 0) met|missed

#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/crew/Demontajnik.h"
#include "game/crew/Vector3Extensions.h"
#include "game/crew/WorkerTemplate.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/Piece.h"
#include "game/flow/WorldsController.h"

#include "common/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{

constexpr int WorkerCount = 1000;
constexpr int PieceCount = 4000;
constexpr double Step = 1.0 / 60.0;
constexpr int WarmFrames = 60;      // turns done, routines and tweens pooled
constexpr int MeasuredFrames = 300; // all still walking toward the far building
constexpr float Speed = 2.0f;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

game::WorldUpgradeData Tables()
{
    game::WorldUpgradeData data;
    data.WorldName = "W0";
    game::UpgradeSpeedStep speed;
    speed.Speed = Speed;
    data.SpeedLevels.push_back(speed);
    data.WorkersLevels.assign(1, game::UpgradeStep{});
    data.StrengthLevels.assign(1, game::UpgradeStep{});
    return data;
}

// The crew's part of a level, on the real services: coins, upgrades, the world
// list and the level service standing the building up (its fly-in done).
struct Level
{
    engine::Engine Engine;

    Level()
    {
        // One large building 40 units beyond the crew: 40 x 10 x 10 pieces.
        engine::GameObject& root = Engine.Scenes().TemplateScene().CreateGameObject("Building");
        std::vector<engine::Ref<game::Piece>> pieces;
        pieces.reserve(PieceCount);
        for (int i = 0; i < PieceCount; ++i)
        {
            engine::GameObject& object = root.CreateChild("Piece");
            object.GetTransform().SetPosition({static_cast<float>(i % 40) * 0.5f - 10.0f,
                                               static_cast<float>(i / 400) * 0.3f,
                                               40.0f + static_cast<float>((i / 40) % 10) * 0.5f});
            object.GetTransform().SetLocalScale(glm::vec3(0.4f));
            object.AddComponent<engine::MeshRenderer>();
            auto& piece = object.AddComponent<game::Piece>();
            piece.ScaleInHands = 0.5f;
            pieces.emplace_back(piece);
        }
        auto& building = root.AddComponent<game::DestroyedObject>();
        building.SetPieces(std::move(pieces));

        auto& scene = Engine.Scenes().CreateScene("Main");
        scene.CreateGameObject("Coins").AddComponent<game::CoinsSystem>();
        scene.CreateGameObject("Upgrades")
            .AddComponent<game::UpgradeSystem>()
            .SetData(game::UpgradeData({Tables()}));
        scene.CreateGameObject("Worlds").AddComponent<game::WorldsController>().SetWorlds(
            {game::WorldData{"W0", "", 10, 0, {building}}});
        auto& levels = scene.CreateGameObject("Levels").AddComponent<game::LevelsSystem>();
        Engine.Scenes().FinishBuilding(scene);
        levels.StartRoutine(levels.SetupLevel());
        for (double t = 0.0; t < game::LevelsSystem::FlyInDuration + 0.1; t += Step)
        {
            Engine.Frame(Step);
        }

        const game::Demontajnik& prefab = game::BuildWorkerTemplate(Engine.Scenes().TemplateScene());
        for (int i = 0; i < WorkerCount; ++i)
        {
            const glm::vec3 at(static_cast<float>(i % 50) * 0.4f - 10.0f, 0.0f,
                               -static_cast<float>(i / 50) * 0.4f);
            game::Demontajnik& worker = Engine.Instantiate(prefab, at, glm::quat(1, 0, 0, 0));
            worker.Init({0.0f, 0.0f, -16.0f}, {0.0f, 0.0f, -14.0f}, true);
        }
    }
};

struct Measure
{
    double MedianUs;
    double AllocationsPerFrame;
};

Measure MeasureWorkers()
{
    Level level;
    for (int i = 0; i < WarmFrames; ++i)
    {
        level.Engine.Frame(Step);
    }
    std::vector<double> frames;
    frames.reserve(MeasuredFrames);
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < MeasuredFrames; ++i)
    {
        const auto start = Clock::now();
        level.Engine.Frame(Step);
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const double allocations = static_cast<double>(bench::AllocationCount() - before) / MeasuredFrames;
    return {Median(std::move(frames)), allocations};
}

// The same walk without the engine: 1,000 points, one arrival check and one
// step toward the target each frame, the speed read through the same factors.
Measure MeasureReference()
{
    std::vector<glm::vec3> positions(WorkerCount);
    std::vector<glm::vec3> targets(WorkerCount);
    for (int i = 0; i < WorkerCount; ++i)
    {
        positions[i] = {static_cast<float>(i % 50) * 0.4f - 10.0f, 0.0f, -static_cast<float>(i / 50) * 0.4f};
        targets[i] = {static_cast<float>(i % 40) * 0.5f - 9.5f, 0.0f, 39.5f};
    }
    volatile float modifier = 1.0f;
    volatile bool doubleSpeed = false;
    std::vector<double> frames;
    frames.reserve(MeasuredFrames);
    for (int f = 0; f < WarmFrames + MeasuredFrames; ++f)
    {
        const auto start = Clock::now();
        for (int i = 0; i < WorkerCount; ++i)
        {
            const glm::vec3 position = positions[i];
            if (game::Vector3Extensions::ApproximatelyXZ(position, targets[i]))
            {
                continue;
            }
            const float step = Speed * modifier * (doubleSpeed ? 2.0f : 1.0f) * static_cast<float>(Step);
            const glm::vec3 delta = targets[i] - position;
            const float distanceSq = glm::dot(delta, delta);
            positions[i] =
                distanceSq <= step * step ? targets[i] : position + delta / std::sqrt(distanceSq) * step;
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
        if (f >= WarmFrames)
        {
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    return {Median(std::move(frames)), 0.0};
}

// A whole working stretch (walks, dismantling, throws) for information.
Measure MeasureWorking()
{
    Level level;
    constexpr int Warm = 60 * 40; // the crew reaches the building and starts its trips
    for (int i = 0; i < Warm; ++i)
    {
        level.Engine.Frame(Step);
    }
    std::vector<double> frames;
    const std::uint64_t before = bench::AllocationCount();
    constexpr int Frames = 60 * 20;
    frames.reserve(Frames);
    for (int i = 0; i < Frames; ++i)
    {
        const auto start = Clock::now();
        level.Engine.Frame(Step);
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return {Median(std::move(frames)), static_cast<double>(bench::AllocationCount() - before) / Frames};
}

void BM_CrewWalkingFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(MeasureWorkers().MedianUs);
    }
}
BENCHMARK(BM_CrewWalkingFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Best of a few runs of each, so a noisy neighbour does not decide.
    Measure workers{1e9, 0.0};
    Measure reference{1e9, 0.0};
    for (int run = 0; run < 3; ++run)
    {
        const Measure w = MeasureWorkers();
        if (w.MedianUs < workers.MedianUs)
        {
            workers.MedianUs = w.MedianUs;
        }
        workers.AllocationsPerFrame = std::max(workers.AllocationsPerFrame, w.AllocationsPerFrame);
        reference.MedianUs = std::min(reference.MedianUs, MeasureReference().MedianUs);
    }
    const Measure working = MeasureWorking();

    std::printf("walking: median frame %.1f us, reference %.2f us, %.2f allocations per frame\n",
                workers.MedianUs, reference.MedianUs, workers.AllocationsPerFrame);
    std::printf("working (walks, dismantling, throws): median frame %.1f us, %.2f allocations per frame\n",
                working.MedianUs, working.AllocationsPerFrame);
    const double ratio = workers.MedianUs / std::max(reference.MedianUs, 1e-3);
    std::printf("goal frame_1000_workers_allocations: %.2f (goal <= 0) %s\n", workers.AllocationsPerFrame,
                workers.AllocationsPerFrame <= 0.0 ? "met" : "missed");
    std::printf("goal frame_1000_workers_budget: %.1f (goal <= 167) %s\n", workers.MedianUs,
                workers.MedianUs <= 167.0 ? "met" : "missed");
    std::printf("goal frame_1000_workers_vs_reference: %.2f (goal <= 10) %s\n", ratio,
                ratio <= 10.0 ? "met" : "missed");
    return 0;
}
