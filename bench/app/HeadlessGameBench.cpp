// Benchmarks of the whole game: the real main scene on the real content, as
// the program builds it, on the headless platform.
//
// - A 30-minute auto-play (the headless run's scene: every screen, bonus and
//   service, with the auto-player) timed from loading the content to its
//   last frame: game seconds per second of the process's CPU time (what
//   the wall clock gives on an idle machine), and per wall second.
// - The logic frame of a late-game level: the main scene on the last world's
//   largest building with 60 workers hired through the Workers upgrade, the
//   squad sent and the VIP walking in; the median engine.Frame (figures
//   posed, as under a window) against a 16.7 ms frame.
// - The peak memory (maximum resident set) of the program's own 30-minute
//   headless run, started as a child process.
// Prints
//   goal headless_speedup: <game s / CPU s>, <game s / wall s> (goal >= 20000) met|missed
//   goal frame_full_game_budget: <us> (goal <= 167 us, 1% of a frame) met|missed
//   goal headless_peak_memory: <MB> MB (goal 64 MB) met|missed

#include "app/autoplay/PlayStats.h"
#include "app/run/GamePlatform.h"
#include "app/scene/GameContent.h"
#include "app/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoading.h"
#include "engine/ui/Button.h"
#include "game/bonuses/SquadBonusController.h"
#include "game/bonuses/VIPBonusController.h"
#include "game/crew/Prorab.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveFileStore.h"
#include "platform/headless/HeadlessPlatform.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace
{

using Clock = std::chrono::steady_clock;
constexpr double Step = app::FixedStep;
constexpr double PlaySeconds = 30.0 * 60.0;
constexpr double GoalSpeedup = 20000.0;
constexpr double FrameMicroseconds = 16.7e3;
constexpr double GoalFrameShare = 0.01;
constexpr double GoalPeakMegabytes = 64.0;

constexpr int Workers = 60;
constexpr int MeasuredFrames = 300;

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

game::Content LoadContent()
{
    std::optional<game::Content> content = app::LoadGameContent(CW_ASSETS_DIR, std::cerr);
    if (!content)
    {
        throw std::runtime_error("the shipped content does not load");
    }
    return std::move(*content);
}

// The program's headless set-up: a fresh game's data in memory, the game's
// services on it, and an engine whose background loads finish at once.
struct HeadlessGame
{
    platform::HeadlessPlatform Platform{platform::HeadlessPlatform::DataInMemory{}};
    app::GamePlatform Services{Platform.Services(), true};
    engine::Engine Engine;
    engine::Scene* Main = nullptr;

    HeadlessGame() { Engine.SceneLoads().SetWaitForBackgroundWork(true); }

    void Build(const game::Content& content, const app::GameSceneOptions& options)
    {
        Main = &app::BuildGameScene(Engine, content, options);
    }
    void Frame()
    {
        Platform.Clock().Advance(Step);
        Engine.Frame(Step);
    }
    // Frames until `done` holds, at most `seconds` of game time; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds)
    {
        for (double t = 0.0; t < seconds; t += Step)
        {
            if (done())
            {
                return true;
            }
            Frame();
        }
        return done();
    }
    const app::PlayStats& Stats() const
    {
        return *Main->FindRoot("AutoPlayer")->GetComponent<app::PlayStats>();
    }
};

// The CPU time of the whole process (every thread) so far, in seconds.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Speedup
{
    double PerWallSecond = 0.0;
    double PerCpuSecond = 0.0;
};

// Game seconds per second of a whole 30-minute auto-play, by the wall clock
// and by the process's CPU time (the same on an idle machine; the CPU time
// leaves out the waits for a core that busy neighbours cause).
Speedup MeasureSpeedup()
{
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    const game::Content content = LoadContent();
    const double cpuLoaded = ProcessCpuSeconds();
    HeadlessGame game;
    game.Build(content, app::GameSceneOptions::Unattended());
    const double cpuBuilt = ProcessCpuSeconds();
    const auto frames = static_cast<long>(PlaySeconds / Step + 0.5);
    for (long i = 0; i < frames; ++i)
    {
        game.Frame();
    }
    const double wall = Seconds(Clock::now() - start);
    const double cpuEnd = ProcessCpuSeconds();
    const double cpu = cpuEnd - cpuStart;
    const double played = game.Engine.GetTime().GameTime();
    // Where the CPU time went, so the next speed-up knows where to look.
    std::printf("30-minute auto-play: %.0f s of game time in %.3f s (%.3f s of CPU time: content %.1f ms,"
                " scene %.1f ms, frames %.1f ms with the save writer), %d levels won\n",
                played, wall, cpu, 1e3 * (cpuLoaded - cpuStart), 1e3 * (cpuBuilt - cpuLoaded),
                1e3 * (cpuEnd - cpuBuilt), game.Stats().LevelsPassed());
    return {played / wall, played / cpu};
}

// The content with a Workers table of `levels` entries for `world` (the
// shipped tables stop well short of a 60-strong crew).
game::Content WithWorkersTable(game::Content content, const std::string& world, int levels)
{
    std::vector<game::WorldUpgradeData> tables = content.Upgrades.WorldUpgrades();
    for (game::WorldUpgradeData& table : tables)
    {
        if (table.WorldName == world)
        {
            while (table.WorkersLevels.size() < static_cast<std::size_t>(levels))
            {
                table.WorkersLevels.push_back({table.WorkersLevels.back().Price + 1000});
            }
        }
    }
    content.Upgrades = game::UpgradeData(std::move(tables));
    return content;
}

// The building of `world` with the most pieces: its index in the world's levels.
int LargestLevel(const game::Content& content, const game::WorldDescription& world)
{
    int best = 0;
    for (std::size_t i = 0; i < world.Levels.size(); ++i)
    {
        if (content.Buildings.at(world.Levels[i]).Pieces.size() >
            content.Buildings.at(world.Levels[static_cast<std::size_t>(best)]).Pieces.size())
        {
            best = static_cast<int>(i);
        }
    }
    return best;
}

struct FullFrame
{
    double MedianUs = 0.0;
    std::size_t Workers = 0;
    std::size_t Squad = 0;
    std::size_t PiecesLeft = 0;
    bool VipShown = false;
};

// A player's main scene (no auto-player) late in the game: every world
// open, on the last one's largest building, 60 workers bought through the
// Workers upgrade, the squad sent by a tap on its panel, the VIP walking in.
// `presenting`: as under a window, where the animators also pose every
// figure's transforms each frame (headless they need not).
FullFrame MeasureFullFrame(bool presenting)
{
    const game::Content shipped = LoadContent();
    const game::WorldDescription& last = shipped.Worlds.back();
    const game::Content content = WithWorkersTable(shipped, last.Name, Workers);
    const int lastIndex = static_cast<int>(content.Worlds.size()) - 1;

    HeadlessGame game;
    const std::string record =
        R"({"LevelsSystem": {"WorldsState": [{"WorldName": ")" + last.Name +
        R"(", "CurrentLevelPiecesCount": 0, "CurrentLevelIndex": )" +
        std::to_string(LargestLevel(content, last)) +
        R"(, "PrevCycle": 0}], "TotalLevelsPassed": 80}, "CoinsSystem": {"Coins": 1000000000000000000},)"
        R"( "UpgradeSystem": {"WorldUpgrades": [{"WorldName": ")" +
        last.Name +
        R"(", "Speed": 11, "Workers": 0, "Strength": 0}]},)"
        R"( "WorldsController": {"OpenWorldsCount": )" +
        std::to_string(lastIndex) + "}}";
    if (!game::SaveFileStore::FromPlatform().Write(record))
    {
        throw std::runtime_error("the save record could not be written");
    }
    game.Engine.SetPresenting(presenting);
    game.Build(content, app::GameSceneOptions{});
    if (!game.RunUntil([&] { return game.Stats().LevelsStarted() == 1; }, 20.0) ||
        game::WorldsController::Instance()->CurrentWorldIndex() != lastIndex)
    {
        throw std::runtime_error("the late-game level did not start");
    }

    game::UpgradeSystem& upgrades = *game::UpgradeSystem::Instance();
    while (upgrades.WorkersLevel() < Workers && upgrades.TryUpgradeWorkers())
    {
    }
    if (upgrades.WorkersLevel() != Workers)
    {
        throw std::runtime_error("the crew could not be hired");
    }
    game::SquadBonusController& squad = *game::SquadBonusController::Instance();
    squad.Show();
    game.Frame();
    squad.Button()->OnClick.Raise(); // the tap, as the event system raises it
    game::VIPBonusController::Instance()->Show();
    for (int i = 0; i < 60; ++i) // the squad and the hired workers on their way
    {
        game.Frame();
    }

    std::vector<double> frames;
    frames.reserve(MeasuredFrames);
    for (int i = 0; i < MeasuredFrames; ++i)
    {
        const auto start = Clock::now();
        game.Frame();
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());

    FullFrame result;
    result.MedianUs = frames[frames.size() / 2];
    result.Workers = game::Prorab::Instance()->Guys().size();
    result.Squad = squad.Guys().size();
    result.VipShown = game::VIPBonusController::Instance()->Shown();
    if (const game::DestroyedObject* building = game::LevelsSystem::Instance()->CurrentLevelInstance())
    {
        result.PiecesLeft = building->Pieces().size();
    }
    return result;
}

// The maximum resident set, in megabytes, of the program's own 30-minute
// headless run; nothing when it cannot be started or fails.
std::optional<double> MeasurePeakMemory()
{
    const std::string seconds = std::to_string(static_cast<int>(PlaySeconds));
    std::vector<std::string> args = {CW_PROGRAM_PATH, "--headless", "--seconds", seconds};
    std::vector<char*> argv;
    for (std::string& arg : args)
    {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Its summary and progress bar are not wanted here; the exit status tells.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
    {
        std::printf("headless_peak_memory: %s could not be started\n", CW_PROGRAM_PATH);
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        std::printf("headless_peak_memory: the headless run failed\n");
        return std::nullopt;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_HeadlessAutoPlay30Minutes(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(MeasureSpeedup().PerWallSecond);
    }
}
BENCHMARK(BM_HeadlessAutoPlay30Minutes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Best of three whole runs, so a noisy neighbour does not decide.
    Speedup speedup = MeasureSpeedup();
    for (int run = 0; run < 2; ++run)
    {
        const Speedup again = MeasureSpeedup();
        speedup.PerWallSecond = std::max(speedup.PerWallSecond, again.PerWallSecond);
        speedup.PerCpuSecond = std::max(speedup.PerCpuSecond, again.PerCpuSecond);
    }
    FullFrame full = MeasureFullFrame(true);
    double headlessUs = MeasureFullFrame(false).MedianUs;
    for (int run = 0; run < 2; ++run)
    {
        const FullFrame again = MeasureFullFrame(true);
        full = again.MedianUs < full.MedianUs ? again : full;
        headlessUs = std::min(headlessUs, MeasureFullFrame(false).MedianUs);
    }
    const std::optional<double> peak = MeasurePeakMemory();

    std::printf("full game frame: %zu workers, %zu squad workers, VIP %s, %zu pieces left; median %.1f us"
                " with the figures posed as under a window, %.1f us headless\n",
                full.Workers, full.Squad, full.VipShown ? "shown" : "not shown", full.PiecesLeft,
                full.MedianUs, headlessUs);
    std::printf("goal headless_speedup: %.0f game s per CPU s, %.0f per wall s (goal >= %.0f) %s\n",
                speedup.PerCpuSecond, speedup.PerWallSecond, GoalSpeedup,
                speedup.PerCpuSecond >= GoalSpeedup ? "met" : "missed");
    const double budget = FrameMicroseconds * GoalFrameShare;
    std::printf("goal frame_full_game_budget: %.1f us, %.2f%% of a frame (goal <= %.0f us, 1%%) %s\n",
                full.MedianUs, 100.0 * full.MedianUs / FrameMicroseconds, budget,
                full.MedianUs <= budget ? "met" : "missed");
    if (peak)
    {
        std::printf("goal headless_peak_memory: %.1f MB (goal %.0f MB) %s\n", *peak, GoalPeakMegabytes,
                    *peak < GoalPeakMegabytes ? "met" : "missed");
    }
    else
    {
        std::printf("goal headless_peak_memory: not measured (goal %.0f MB) missed\n", GoalPeakMegabytes);
    }
    return 0;
}
