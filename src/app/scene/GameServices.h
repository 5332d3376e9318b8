#pragma once
// The main scene's services, added in start-up order: the save service (which
// wakes first whatever its place, at -500), the world list, the level service
// and the game controller; then, after the splash, coins, upgrades and
// offline income. Each is a root object named after its type.

#include "game/economy/UpgradeData.h"
#include "game/flow/WorldData.h"

#include <vector>

namespace engine
{
class Scene;
}
namespace game
{
class AFKIncome;
}

namespace app
{

// SaveSystem, WorldsController (with `worlds`), LevelsSystem, GameController,
// AnalyticSystem, SocialSdkManager. (The rate-us prompt, whose service keeps
// its saved status, comes with the screens.)
void AddFlowServices(engine::Scene& scene, std::vector<game::WorldData> worlds);
// CoinsSystem, UpgradeSystem (with `upgrades`), AFKIncome (its panel is set by the caller).
game::AFKIncome& AddEconomyServices(engine::Scene& scene, game::UpgradeData upgrades);

} // namespace app
