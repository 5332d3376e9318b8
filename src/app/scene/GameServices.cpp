/*
 * Creates the scene's services, each as one component on a root object of its own, and passes the
 * world list and the upgrade data to the two that hold them. The flow services are added first and
 * the economy services later, in a separate call.
 */
#include "app/scene/GameServices.h"

#include "engine/scene/Scene.h"
#include "game/analytics/AnalyticSystem.h"
#include "game/analytics/SocialSdkManager.h"
#include "game/economy/AFKIncome.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveSystem.h"

namespace app
{

void AddFlowServices(engine::Scene& scene, std::vector<game::WorldData> worlds)
{
    scene.CreateGameObject("SaveSystem").AddComponent<game::SaveSystem>();
    scene.CreateGameObject("WorldsController")
        .AddComponent<game::WorldsController>()
        .SetWorlds(std::move(worlds));
    scene.CreateGameObject("LevelsSystem").AddComponent<game::LevelsSystem>();
    scene.CreateGameObject("GameController").AddComponent<game::GameController>();
    scene.CreateGameObject("AnalyticSystem").AddComponent<game::AnalyticSystem>();
    scene.CreateGameObject("SocialSdkManager").AddComponent<game::SocialSdkManager>();
}

// `upgrades` is the function's own copy when the caller passes data from const content, so moving
// it on leaves that content intact.
game::AFKIncome& AddEconomyServices(engine::Scene& scene, game::UpgradeData upgrades)
{
    scene.CreateGameObject("CoinsSystem").AddComponent<game::CoinsSystem>();
    scene.CreateGameObject("UpgradeSystem").AddComponent<game::UpgradeSystem>().SetData(std::move(upgrades));
    return scene.CreateGameObject("AFKIncome").AddComponent<game::AFKIncome>();
}

} // namespace app
