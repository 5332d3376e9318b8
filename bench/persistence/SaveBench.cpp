// The save file's cost to the frame it is written in. Serialize plus the
// encryption and Base64 of a 20-world state, as a share of a 16.7 ms frame;
// the main thread's time in SaveGame while the disk is slow (50 ms a flush,
// the writer thread busy all along); and the whole save with its atomic
// write (temp file, flush, link to the backup, rename, folder flush) on the
// real disk. Prints
//   goal save_encode_vs_frame: <percent of a frame> (goal <= 0.5%) met|missed
//   goal save_main_thread: <percent of a frame> (goal <= 1%) met|missed
//   save_game_with_atomic_write: <milliseconds> (disk flushes included; no goal)

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/Platform.h"
#include "game/economy/AFKIncome.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveFileCodec.h"
#include "game/persistence/SavePassphrase.h"
#include "game/persistence/SaveSystem.h"
#include "game/ui/RateUsScreen.h"
#include "platform/headless/HeadlessPlatform.h"

#include "common/GoalReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace
{

constexpr double FrameNanoseconds = 16.7e6;
constexpr double GoalPercentOfFrame = 0.5;
constexpr double GoalMainThreadPercentOfFrame = 1.0;
constexpr auto SlowFlush = std::chrono::milliseconds(50);
constexpr int WorldCount = 20;

// The main scene's saving services with 20 visited worlds.
struct SavedGame
{
    platform::HeadlessPlatform Platform; // a temp folder on the real disk
    std::unique_ptr<engine::Engine> Engine;
    game::SaveSystem* Save = nullptr;

    SavedGame()
    {
        game::SetPlatform(Platform.Services());
        game::SaveSystem::SetWritesInBackground(true); // as the program does
        Engine = std::make_unique<engine::Engine>();
        engine::Scene& main = Engine->Scenes().CreateScene("Main");
        Save = &main.CreateGameObject("SaveSystem").AddComponent<game::SaveSystem>();
        std::vector<game::WorldData> worlds;
        game::LevelsSystem::SaveData levels;
        game::UpgradeSystem::SaveData upgrades;
        for (int i = 0; i < WorldCount; ++i)
        {
            const std::string name = "World Nº" + std::to_string(i);
            worlds.push_back({name, "Icon" + name, 25, 1000ull << i, {}});
            levels.WorldsState.push_back({name, 40 + i, i % 7, 14 * i});
            upgrades.WorldUpgrades.push_back({name, i % 10, 2 * i, 3 * i});
        }
        levels.TotalLevelsPassed = 1234;
        auto& worldsService =
            main.CreateGameObject("WorldsController").AddComponent<game::WorldsController>();
        worldsService.SetWorlds(std::move(worlds));
        main.CreateGameObject("LevelsSystem").AddComponent<game::LevelsSystem>().Deserialize(levels);
        main.CreateGameObject("CoinsSystem")
            .AddComponent<game::CoinsSystem>()
            .SetCoins(12'345'678'901'234'567'890ull);
        main.CreateGameObject("UpgradeSystem").AddComponent<game::UpgradeSystem>().Deserialize(upgrades);
        main.CreateGameObject("AFKIncome").AddComponent<game::AFKIncome>().SetEnabled(false);
        main.CreateGameObject("RateUsScreen").AddComponent<game::RateUsScreen>();
        Engine->Scenes().FinishBuilding(main);
        worldsService.Deserialize({{}, WorldCount - 1});
    }
    ~SavedGame()
    {
        Engine.reset();
        game::SetPlatform({});
    }
};

SavedGame& Game()
{
    static SavedGame game;
    return game;
}

void BM_SaveEncode(benchmark::State& state)
{
    SavedGame& game = Game();
    const game::SaveFileCodec codec(game.Platform.Services().Crypto, game::SavePassphrase());
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        const std::optional<std::string> text = codec.Encode(game.Save->Serialize());
        bytes = text->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveEncode);

// The data folder on a disk that takes 50 ms for each of a write's two flushes.
class SlowFiles final : public platform::IFileStore
{
public:
    explicit SlowFiles(platform::IFileStore& inner) : m_Inner(inner) {}
    bool Exists(std::string_view name) const override { return m_Inner.Exists(name); }
    platform::FileKind KindOf(std::string_view name) const override { return m_Inner.KindOf(name); }
    std::optional<std::string> ReadText(std::string_view name) const override
    {
        return m_Inner.ReadText(name);
    }
    bool WriteText(std::string_view name, std::string_view text) override
    {
        std::this_thread::sleep_for(2 * SlowFlush);
        return m_Inner.WriteText(name, text);
    }
    bool Delete(std::string_view name) override { return m_Inner.Delete(name); }
    bool ReplaceKeepingPrevious(std::string_view name, std::string_view text, std::string_view previous,
                                bool& kept) override
    {
        std::this_thread::sleep_for(2 * SlowFlush);
        return m_Inner.ReplaceKeepingPrevious(name, text, previous, kept);
    }

private:
    platform::IFileStore& m_Inner;
};

// Wall time of the SaveGame call itself: what the frame that saves loses.
void BM_SaveGameMainThread(benchmark::State& state)
{
    SavedGame& game = Game();
    SlowFiles slow(game.Platform.Files());
    platform::PlatformServices services = game.Platform.Services();
    services.Files = &slow;
    game::SetPlatform(services);
    for (auto _ : state)
    {
        game.Save->SaveGame();
    }
    // The loop's timing has ended: waiting for the slow writes is not counted.
    const int written = game.Save->SaveCount();
    game::SetPlatform(game.Platform.Services());
    if (written == 0)
    {
        state.SkipWithError("the save file could not be written");
    }
}
BENCHMARK(BM_SaveGameMainThread)->Unit(benchmark::kMicrosecond);

void BM_SaveGameWithAtomicWrite(benchmark::State& state)
{
    SavedGame& game = Game();
    for (auto _ : state)
    {
        game.Save->SaveGame();
        game.Save->FinishWrites();
    }
    if (game.Save->SaveCount() == 0)
    {
        state.SkipWithError("the save file could not be written");
    }
}
BENCHMARK(BM_SaveGameWithAtomicWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Processor time for the encoding (pure work, so a busy machine does not
    // count against it), wall time for the save, which waits on the disk.
    if (const std::optional<double> encode = reporter.CpuTime("BM_SaveEncode"))
    {
        const double percent = *encode / FrameNanoseconds * 100.0;
        std::printf("goal save_encode_vs_frame: %.3f%% (goal <= %.1f%%) %s\n", percent, GoalPercentOfFrame,
                    percent <= GoalPercentOfFrame ? "met" : "missed");
    }
    if (const std::optional<double> save = reporter.RealTime("BM_SaveGameMainThread"))
    {
        const double percent = *save / FrameNanoseconds * 100.0;
        std::printf("goal save_main_thread: %.3f%% (goal <= %.0f%%) %s\n", percent,
                    GoalMainThreadPercentOfFrame, percent <= GoalMainThreadPercentOfFrame ? "met" : "missed");
    }
    else
    {
        std::printf("goal save_main_thread: not measured (goal <= %.0f%%) missed\n",
                    GoalMainThreadPercentOfFrame);
    }
    if (const std::optional<double> save = reporter.RealTime("BM_SaveGameWithAtomicWrite"))
    {
        std::printf("save_game_with_atomic_write: %.2f ms (disk flushes included; no goal)\n", *save / 1e6);
    }
    return 0;
}
