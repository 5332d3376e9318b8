#pragma once
// app/scene: the main scene assembled from content: layout, HUD, panels, props, atlas, one palette.
//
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

#include "app/autoplay/AutoPose.h"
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
    // Runs without a player: the auto-player plays in the player's place,
    // tapping the screens' buttons through the input layer (AutoTapper).
    // It collects offline income and the win screen's reward.
    bool CollectOfflineIncome = false;
    bool CollectWinRewards = false;
    // It takes every bonus offered.
    bool TakeBonuses = false;
    // It buys the cheapest affordable upgrade.
    bool BuyUpgrades = false;
    // It unlocks and travels to the next world as soon as it can.
    bool TravelToNewWorlds = false;
    // It answers the rate-us prompt.
    bool AnswerRateUs = false;
    // The screen it stops on for the run's last frame (AutoPose.h).
    AutoPose Pose = AutoPose::None;

    bool AutoPlays() const
    {
        return CollectOfflineIncome || CollectWinRewards || TakeBonuses || BuyUpgrades || TravelToNewWorlds ||
               AnswerRateUs || Pose != AutoPose::None;
    }

    // For runs nobody plays (headless, screenshots).
    static GameSceneOptions Unattended(AutoPose pose = AutoPose::None)
    {
        GameSceneOptions options;
        options.CollectOfflineIncome = true;
        options.CollectWinRewards = true;
        options.TakeBonuses = true;
        options.BuyUpgrades = true;
        options.TravelToNewWorlds = true;
        options.AnswerRateUs = true;
        options.Pose = pose;
        return options;
    }
};

// The step of runs that do not follow a wall clock (headless, screenshots).
constexpr double FixedStep = 1.0 / 60.0;

// Builds and wakes the main scene in `engine`; returns it. The auto-player
// (AutoTapper, AutoPoser, AutoCollect, AutoWinCollect, AutoBonuses,
// AutoUpgrades, AutoTravel, AutoRateUs) and PlayStats sit on its "AutoPlayer"
// object. The auto-player taps through the platform's scripted event source
// (the headless platform's), which it hands to the input itself.
// Throws engine::FontError when the UI font is missing.
engine::Scene& BuildGameScene(engine::Engine& engine, const game::Content& content,
                              const GameSceneOptions& options = {});

} // namespace app
