#pragma once
// Turns checked content into what the main scene's services use:
// - builds every building template once, in the engine's template scene;
// - returns the world list with each level pointing at its template
//   (hand it to WorldsController::SetWorlds before the main scene wakes);
// - points the scene library at the assets folder and registers the
//   component types of world scene files.
// The upgrade tables go to UpgradeSystem::SetData(content.Upgrades).

#include "game/content/ContentLoader.h"
#include "game/flow/WorldData.h"

#include <vector>

namespace engine
{
class Engine;
}

namespace game
{

std::vector<WorldData> InstallContent(const Content& content, engine::Engine& engine);

} // namespace game
