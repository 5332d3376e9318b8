/*
 * Puts the whole main scene together in one pass: the UI kit and the installed content first, then
 * services, canvases, the building site and the HUD, and finally the auto-player. The helpers
 * return references to the components they make, and this function links those that need each
 * other as soon as both ends exist, as with offline income, its panel and the coin counter. The
 * run options only decide which components join the "AutoPlayer" object. FinishBuilding closes the
 * build once the links are set.
 */
#include "app/scene/GameScene.h"

#include "app/autoplay/AutoBonuses.h"
#include "app/autoplay/AutoCollect.h"
#include "app/autoplay/AutoPose.h"
#include "app/autoplay/AutoRateUs.h"
#include "app/autoplay/AutoTapper.h"
#include "app/autoplay/AutoTravel.h"
#include "app/autoplay/AutoUpgrades.h"
#include "app/autoplay/AutoWinCollect.h"
#include "app/autoplay/PlayStats.h"
#include "app/scene/BonusPanels.h"
#include "app/scene/GameHud.h"
#include "app/scene/GameScreens.h"
#include "app/scene/GameServices.h"
#include "app/scene/ScreensLayout.h"
#include "app/scene/UiKit.h"
#include "app/scene/WorldProps.h"
#include "game/ui/MapPanel.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "game/content/ContentInstaller.h"
#include "game/economy/AFKIncome.h"
#include "game/economy/AFKIncomeUI.h"
#include "game/persistence/SaveSystem.h"
#include "game/ui/CoinsPanel.h"

namespace app
{

engine::Scene& BuildGameScene(engine::Engine& engine, const game::Content& content,
                              const GameSceneOptions& options)
{
    const UiKit kit = UiKit::Load(); // first: a missing font stops the build before any scene exists
    std::vector<game::WorldData> worlds = game::InstallContent(content, engine);
    engine::Scene& scene = engine.Scenes().CreateScene(MainSceneName);
    // A copy taken before the next step moves `worlds` away; the moved-from vector can no longer
    // be relied on to hold the list.
    const std::vector<game::WorldData> worldList = worlds; // the map and the bar show them

    AddFlowServices(scene, std::move(worlds));
    AddDeviceServices(scene, content.AssetsDir);
    AddSplash(scene, kit);
    game::AFKIncome& income = AddEconomyServices(scene, content.Upgrades);
    game::AFKIncomeUI& offlinePanel = AddOfflineIncomePanel(scene, kit);
    income.SetUI(&offlinePanel);
    AddGround(scene);
    AddCrewSite(scene, engine);
    AddCamera(scene);
    game::CoinsPanel& coins = AddHud(scene, kit);
    // The panel is built before the HUD, so this link has to wait until the coin counter exists.
    offlinePanel.SetCoinsPanel(&coins);
    // The result of FindRoot is dereferenced at once, so a root named "HUD" must exist by now:
    // keep this after AddHud.
    const Screens screens = AddScreens(scene, *scene.FindRoot("HUD"), kit, coins, worldList, content);
    AddBonuses(scene, engine, kit, coins);

    engine::GameObject& autoPlayer = scene.CreateGameObject("AutoPlayer");
    // With default options this is false, and the object gets neither tapper nor poser, just the
    // PlayStats added below.
    if (options.AutoPlays())
    {
        autoPlayer.AddComponent<AutoTapper>();
        // First of the players: a pose taken in a frame holds every tap after it.
        autoPlayer.AddComponent<AutoPoser>().SetPose(options.Pose,
                                                     AutoPoser::Screens{.Win = screens.Win,
                                                                        .MapButton = screens.Hud.MapButton,
                                                                        .Map = screens.Map,
                                                                        .Settings = screens.Hud.Settings});
    }
    if (options.CollectOfflineIncome)
    {
        autoPlayer.AddComponent<AutoCollect>().SetPanel(&offlinePanel);
    }
    if (options.TakeBonuses)
    {
        autoPlayer.AddComponent<AutoBonuses>();
    }
    if (options.CollectWinRewards)
    {
        autoPlayer.AddComponent<AutoWinCollect>().SetWinScreen(screens.Win);
    }
    if (options.BuyUpgrades)
    {
        autoPlayer.AddComponent<AutoUpgrades>().SetButtons(screens.Hud.Upgrades);
    }
    if (options.TravelToNewWorlds)
    {
        autoPlayer.AddComponent<AutoTravel>().SetMap(screens.Hud.MapButton, screens.Map);
    }
    if (options.AnswerRateUs)
    {
        autoPlayer.AddComponent<AutoRateUs>().SetPrompt(screens.RateUs);
    }
    autoPlayer.AddComponent<PlayStats>();

    // Comes after the last component and link, because the scene wakes here and its components
    // should find their pointers set.
    engine.Scenes().FinishBuilding(scene);
    return scene;
}

} // namespace app
