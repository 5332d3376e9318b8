// The headless run (--autoplay, --seconds, --headless, and plain
// `crumbleworks` without a display): the real game on the headless platform,
// stepped at a fixed 60 frames a second of game time (the clocks follow the
// frames) as fast as the machine can, with the auto-player in the player's
// place. Ends with a summary on stdout, and on request the summary as JSON,
// the balance chart, and the last frame rendered offscreen as a PNG. The
// game's and the engine's log lines are kept and the errors among them
// printed, and any error makes the run fail. This is the simulation and
// balancing mode: the same options give the same run.

#include "app/autoplay/AutoUpgrades.h"
#include "app/autoplay/BalanceReport.h"
#include "app/autoplay/PlayStats.h"
#include "app/autoplay/ProgressBar.h"
#include "app/autoplay/RunSummary.h"
#include "app/run/GamePlatform.h"
#include "app/run/HeadlessServices.h"
#include "app/run/RunModes.h"

#include "app/run/DataFolderGuard.h"
#include "app/run/OutputTarget.h"
#include "app/scene/GameContent.h"
#include "app/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoading.h"
#include "game/economy/CoinsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveFileStore.h"
#include "game/persistence/SaveSystem.h"
#include "platform/common/AtomicFile.h"
#include "render/OffscreenCapture.h"
#include "render/RenderError.h"
#include "render/bridge/SceneRenderer.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace app
{

namespace
{
// The signal that asked a run to stop early (0: none): set by the handler,
// read by the frame loop.
volatile std::sig_atomic_t StopSignal = 0;

extern "C" void OnStopSignal(int signal)
{
    StopSignal = signal;
}

// Ctrl-C (or a TERM) ends a long run early as closing the window ends a game:
// the game saves and the summary and files cover what was played. The
// previous handlers come back when the run ends.
class StopSignals
{
public:
    StopSignals()
        : m_Interrupt(std::signal(SIGINT, OnStopSignal)), m_Terminate(std::signal(SIGTERM, OnStopSignal))
    {
        StopSignal = 0;
    }
    ~StopSignals()
    {
        std::signal(SIGINT, m_Interrupt);
        std::signal(SIGTERM, m_Terminate);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    static int Received() { return StopSignal; }

private:
    void (*m_Interrupt)(int);
    void (*m_Terminate)(int);
};

double WallSeconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The files the run will write, with their options.
std::vector<std::pair<const char*, const std::string*>> Outputs(const Options& options)
{
    std::vector<std::pair<const char*, const std::string*>> outputs;
    for (const auto& output : {std::pair<const char*, const std::string*>{"--summary", &options.SummaryPath},
                               {"--balance-report", &options.BalanceReportPath},
                               {"--screenshot", &options.ScreenshotPath}})
    {
        if (!output.second->empty())
        {
            outputs.push_back(output);
        }
    }
    return outputs;
}

// Empty when the files the run will write can be written where asked (their
// folder exists), or else what is wrong: said before the run, not after hours of it.
std::string CheckOutputFolders(const Options& options)
{
    for (const auto& [option, path] : Outputs(options))
    {
        const std::filesystem::path folder = std::filesystem::absolute(*path).parent_path();
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
        {
            return std::string(option) + ": the folder '" + folder.string() +
                   "' does not exist (make it first, or write elsewhere)";
        }
    }
    return {};
}

// Empty when no output would replace what is not a plain file, or the save (OutputTarget.h).
std::string CheckOutputTargets(const Options& options)
{
    for (const auto& [option, path] : Outputs(options))
    {
        if (const std::string problem = CheckOutputTarget(*path, options.DataDir); !problem.empty())
        {
            return std::string(option) + ": " + problem;
        }
    }
    return {};
}

bool WriteOutput(const char* what, const std::string& path, const std::string& text, std::ostream& errors)
{
    if (platform::WriteFileAtomically(path, text))
    {
        return true;
    }
    errors << "crumbleworks: could not write the " << what << " to '" << path << "'\n";
    return false;
}

// What the run started from, as the summary's "save:" line says it.
std::string LoadedText(const game::SaveSystem* save)
{
    using Result = game::SaveSystem::LoadResult;
    switch (save != nullptr ? save->Loaded() : Result::NoSave)
    {
    case Result::Continued:
        return "continued the saved game";
    case Result::FromBackup:
        return "went on from the backup (the save file was missing or could not be read)";
    case Result::Unreadable:
        return "the save could not be read: a new game started";
    case Result::NoSave:
        break;
    }
    return "a new game";
}

std::string ChartTitle(const Options& options, double gameSeconds)
{
    std::ostringstream title;
    const bool hours = gameSeconds > 2.0 * 3600.0;
    title << "Crumbleworks auto-play, seed " << options.Seed << ", " << std::fixed << std::setprecision(1)
          << gameSeconds / (hours ? 3600.0 : 60.0) << (hours ? " game-hours" : " game-minutes");
    return title.str();
}
} // namespace

std::ostream* TerminalProgress()
{
    return isatty(STDERR_FILENO) != 0 ? &std::cerr : nullptr;
}

int RunHeadless(const Options& options, std::ostream& out, std::ostream& errors, std::ostream* progress)
{
    const StopSignals signals;
    if (const std::string problem = CheckOutputFolders(options); !problem.empty())
    {
        errors << "crumbleworks: " << problem << "\n";
        return 1;
    }
    if (const std::string problem = CheckOutputTargets(options); !problem.empty())
    {
        errors << "crumbleworks: " << problem << "\n";
        return 2;
    }
    const std::optional<game::Content> content = LoadGameContent(options.AssetsDir, errors);
    if (!content)
    {
        return 1;
    }
    try
    {
        const std::unique_ptr<platform::HeadlessPlatform> headless = MakeHeadlessPlatform(options.DataDir);
        std::optional<platform::DataFolderLock> lock;
        if (!options.DataDir.empty()) // data in memory is this run's alone
        {
            lock = LockDataFolder(headless->DataFolder(), errors);
            if (!lock)
            {
                return ExitFolderInUse;
            }
        }
        int failures = 0;
        {
            const GamePlatform services(headless->Services(), true);
            engine::Engine engine(options.Seed);
            engine.SceneLoads().SetWaitForBackgroundWork(true);
            engine::Input input(engine); // the screen the canvases lay out on, as a window of --size would be
            input.SetScreenSize({options.Width, options.Height});
            engine::Scene& scene =
                BuildGameScene(engine, *content, GameSceneOptions::Unattended(options.Pose));

            const double seconds = options.Seconds > 0  ? options.Seconds
                                   : options.Frames > 0 ? options.Frames * FixedStep
                                                        : DefaultHeadlessSeconds;
            const auto frames = static_cast<std::int64_t>(std::llround(seconds / FixedStep));
            std::optional<BalanceReport> report;
            if (!options.BalanceReportPath.empty())
            {
                report.emplace(seconds);
            }
            std::optional<ProgressBar> bar;
            if (progress != nullptr)
            {
                bar.emplace(*progress, seconds);
            }
            // Due samples, or with `last` the run's end, whatever the interval.
            const auto sampleReport = [&](bool last = false)
            {
                const double now = engine.GetTime().GameTime();
                if (report && (last || report->Due(now)))
                {
                    const game::CoinsSystem* coins = game::CoinsSystem::Instance();
                    const game::WorldsController* worlds = game::WorldsController::Instance();
                    report->Sample(now, coins != nullptr ? coins->Coins() : 0,
                                   worlds != nullptr ? worlds->CurrentWorldIndex() : 0);
                }
            };

            const auto started = std::chrono::steady_clock::now();
            sampleReport();
            for (std::int64_t i = 0; i < frames && StopSignals::Received() == 0; ++i)
            {
                headless->Clock().Advance(FixedStep);
                engine.Frame(FixedStep);
                sampleReport();
                if (bar)
                {
                    bar->Update(engine.GetTime().GameTime());
                }
            }
            if (bar)
            {
                bar->Finish();
            }
            const double wall = WallSeconds(started); // the play alone, without the screenshot's start-up
            if (StopSignals::Received() != 0)
            {
                errors << "crumbleworks: stopped early by a signal after " << engine.GetTime().GameTime()
                       << " s of game time; the summary covers what was played\n";
            }
            if (!options.ScreenshotPath.empty())
            {
                // The last frame, as the window would show it: one more step, now presented.
                try
                {
                    render::bridge::SceneRenderer bridge(engine);
                    render::CaptureOffscreen(
                        options.Width, options.Height, 1,
                        [&](render::Renderer& renderer, glm::ivec2 size, int)
                        {
                            headless->Clock().Advance(FixedStep);
                            engine.Frame(FixedStep);
                            bridge.Render(renderer, size);
                        },
                        options.ScreenshotPath);
                }
                catch (const render::RenderError& error)
                {
                    errors << "crumbleworks: cannot take the screenshot: " << error.what() << "\n";
                    ++failures;
                }
            }
            engine.NotifyApplicationQuit(); // the game saves as it does when closed
            const double played = engine.GetTime().GameTime();

            out << "crumbleworks: played " << played << " s of game time headless ("
                << engine.GetTime().FrameCount() << " frames, seed " << options.Seed << ")\n";
            out << "speed: " << std::fixed << std::setprecision(2) << wall << " s of wall time, "
                << std::setprecision(0) << (wall > 0.0 ? played / wall : 0.0) << "x real time\n"
                << std::defaultfloat;
            const engine::GameObject* autoPlayer = scene.FindRoot("AutoPlayer");
            const PlayStats* stats = autoPlayer != nullptr ? autoPlayer->GetComponent<PlayStats>() : nullptr;
            if (stats != nullptr)
            {
                stats->WriteSummary(out);
            }
            if (const AutoUpgrades* upgrades =
                    autoPlayer != nullptr ? autoPlayer->GetComponent<AutoUpgrades>() : nullptr)
            {
                upgrades->WriteSummary(out);
            }
            game::SaveSystem* save = game::SaveSystem::Instance();
            const std::filesystem::path file = headless->DataFolder() / game::SaveFileStore::FileName;
            out << "save: " << LoadedText(save) << ", "
                << (save == nullptr || save->SaveCount() == 0 ? std::string("not written (see the log)")
                    : headless->DataFolder().empty()          ? std::string("kept in memory (no --data-dir)")
                                                              : "written to " + file.string())
                << "\n";
            if (!options.ScreenshotPath.empty() && failures == 0)
            {
                out << "screenshot: " << options.ScreenshotPath << " (" << options.Width << "x"
                    << options.Height << ", the last frame)\n";
            }
            if (stats != nullptr && !options.SummaryPath.empty())
            {
                const RunSummary summary = SummarizeRun(*stats, autoPlayer->GetComponent<AutoUpgrades>(),
                                                        played, wall, options.Seed);
                failures +=
                    WriteOutput("summary", options.SummaryPath, RunSummaryJson(summary), errors) ? 0 : 1;
            }
            if (stats != nullptr && report)
            {
                std::vector<std::string> names;
                if (const game::WorldsController* worlds = game::WorldsController::Instance())
                {
                    for (const auto& world : worlds->Worlds())
                    {
                        names.push_back(world.Name);
                    }
                }
                sampleReport(true);
                const std::string svg =
                    report->ToSvg(ChartTitle(options, played), names, stats->Wins(), played);
                failures += WriteOutput("balance report", options.BalanceReportPath, svg, errors) ? 0 : 1;
            }
        }
        int logErrors = 0;
        for (const platform::LogLine& line : headless->Log().Lines())
        {
            if (line.Level == platform::LogLevel::Error)
            {
                errors << "crumbleworks: error logged: " << line.Text << '\n';
                ++logErrors;
            }
        }
        out << "log: " << headless->Log().Lines().size() << " lines, " << logErrors << " errors\n";
        if (StopSignals::Received() != 0)
        {
            return 128 + StopSignals::Received(); // as the shell reports a run its signal ended
        }
        return logErrors == 0 && failures == 0 ? 0 : 1;
    }
    catch (const std::runtime_error& error)
    {
        errors << "crumbleworks: " << error.what() << "\n";
    }
    return 1;
}

} // namespace app
