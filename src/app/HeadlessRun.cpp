// The headless run: the real game on the headless platform, stepped at a
// fixed 60 frames a second of game time (the clocks follow the frames), with
// the auto-player in the player's place, for --seconds of game time. Ends
// with a summary; the game's and the engine's log lines are kept and the
// errors among them printed, and any error makes the run fail. This is the
// simulation and balancing mode: the same options give the same run.

#include "app/AutoBonuses.h"
#include "app/AutoUpgrades.h"
#include "app/GameContent.h"
#include "app/GamePlatform.h"
#include "app/GameScene.h"
#include "app/HeadlessServices.h"
#include "app/PlayStats.h"
#include "app/RunModes.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoading.h"
#include "game/persistence/SaveFileStore.h"
#include "game/persistence/SaveSystem.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace app
{

int RunHeadless(const Options& options, std::ostream& out, std::ostream& errors)
{
    const std::optional<game::Content> content = LoadGameContent(options.AssetsDir, errors);
    if (!content)
    {
        return 1;
    }
    try
    {
        const std::unique_ptr<platform::HeadlessPlatform> headless = MakeHeadlessPlatform(options.DataDir);
        int logErrors = 0;
        {
            const GamePlatform services(headless->Services(), true);
            const bool continues = game::SaveFileStore::FromPlatform().Exists();
            engine::Engine engine(options.Seed);
            engine.SceneLoads().SetWaitForBackgroundWork(true);
            engine::Scene& scene = BuildGameScene(engine, *content, GameSceneOptions::Unattended(options.Pose));

            const double seconds = options.Seconds > 0  ? options.Seconds
                                   : options.Frames > 0 ? options.Frames * FixedStep
                                                        : DefaultHeadlessSeconds;
            const auto frames = static_cast<std::int64_t>(std::llround(seconds / FixedStep));
            for (std::int64_t i = 0; i < frames; ++i)
            {
                headless->Clock().Advance(FixedStep);
                engine.Frame(FixedStep);
            }
            engine.NotifyApplicationQuit(); // the game saves as it does when closed

            out << "crumbleworks: played " << engine.GetTime().GameTime() << " s of game time headless ("
                << engine.GetTime().FrameCount() << " frames, seed " << options.Seed << ")\n";
            const engine::GameObject* autoPlayer = scene.FindRoot("AutoPlayer");
            if (const PlayStats* stats =
                    autoPlayer != nullptr ? autoPlayer->GetComponent<PlayStats>() : nullptr)
            {
                stats->WriteSummary(out);
            }
            if (const AutoBonuses* bonuses =
                    autoPlayer != nullptr ? autoPlayer->GetComponent<AutoBonuses>() : nullptr)
            {
                bonuses->WriteSummary(out);
            }
            if (const AutoUpgrades* upgrades =
                    autoPlayer != nullptr ? autoPlayer->GetComponent<AutoUpgrades>() : nullptr)
            {
                upgrades->WriteSummary(out);
            }
            const game::SaveSystem* save = game::SaveSystem::Instance();
            const std::filesystem::path file = headless->DataFolder() / game::SaveFileStore::FileName;
            out << "save: " << (continues ? "continued the saved game" : "a new game") << ", "
                << (save != nullptr && save->SaveCount() > 0 ? "written to " + file.string()
                                                             : std::string("not written (see the log)"))
                << "\n";
        }
        for (const platform::LogLine& line : headless->Log().Lines())
        {
            if (line.Level == platform::LogLevel::Error)
            {
                errors << "crumbleworks: error logged: " << line.Text << '\n';
                ++logErrors;
            }
        }
        out << "log: " << headless->Log().Lines().size() << " lines, " << logErrors << " errors\n";
        return logErrors == 0 ? 0 : 1;
    }
    catch (const std::runtime_error& error)
    {
        errors << "crumbleworks: " << error.what() << "\n";
    }
    return 1;
}

} // namespace app
