#pragma once
// The game's main scene, assembled from checked content in start-up order:
//   SaveSystem (wakes first, at -500), WorldsController, LevelsSystem,
//   GameController, the device services (back key, audio, vibration), the
//   splash with the SceneLoader, CoinsSystem,
//   UpgradeSystem, AFKIncome with its panel, the ground, Prorab with the
//   crew's templates, truck, gate and spawn point, the camera, the event
//   system and the HUD canvas with the coin counter, the HUD's controls and
//   the screens (ScreensLayout), the bonuses (panels, squad, VIP, scheduler);
//   then the auto-player, which only runs without a player.
// The world scenes come from assets/scenes/<World>.json through the engine's
// scene library, which InstallContent points there; the game controller
// loads the current world's scene as the main scene wakes.
//
// Hand the game its platform services (game::SetPlatform) before building:
// the save service reads the save file from their data folder as the scene wakes.

#include "game/content/ContentLoader.h"

#include <string>

namespace engine
{
class Engine;
class Scene;
} // namespace engine

namespace app
{

inline constexpr const char* MainSceneName = "Main";

struct GameSceneOptions
{
    // Runs without a player: the auto-player collects offline income and
    // the win screen's reward (through their buttons).
    bool CollectOfflineIncome = false;
    bool CollectWinRewards = false;
    // Runs without a player: the auto-player also takes every bonus offered.
    bool TakeBonuses = false;
    // Runs without a player: the auto-player also buys the cheapest
    // affordable upgrade.
    bool BuyUpgrades = false;
    // Runs without a player: the auto-player also unlocks and travels to
    // the next world as soon as it can.
    bool TravelToNewWorlds = false;

    // For runs nobody plays (headless, screenshots).
    static GameSceneOptions Unattended()
    {
        GameSceneOptions options;
        options.CollectOfflineIncome = true;
        options.CollectWinRewards = true;
        options.TakeBonuses = true;
        options.BuyUpgrades = true;
        options.TravelToNewWorlds = true;
        return options;
    }
};

// The step of runs that do not follow a wall clock (headless, screenshots).
constexpr double FixedStep = 1.0 / 60.0;

// Builds and wakes the main scene in `engine`; returns it. The auto-player
// (AutoCollect, AutoWinCollect, AutoBonuses, AutoUpgrades, AutoTravel) and PlayStats sit on its
// "AutoPlayer" object.
// Throws engine::FontError when the UI font is missing.
engine::Scene& BuildGameScene(engine::Engine& engine, const game::Content& content,
                              const GameSceneOptions& options = {});

} // namespace app
