#pragma once
// The bonuses in the main scene:
// - on the HUD canvas, the three offer panels at the screen's side edges,
//   half-way up: double speed and the squad on the right (never offered at
//   the same time), double profit on the left; each a button with its title
//   and, for the two whose offer runs out, a countdown bar;
// - under the HUD's top rows, the two running-bonus badges with their countdown
//   rings (double profit left, double speed right), shown while a bonus runs;
// - the squad's site: its two worker looks (green and violet vests, white
//   helmets), its spawn point beside the gate with its own burst, and the exit
//   off to the right of the gate; the squad shares the crew's money effect;
// - the VIP character (VipCharacter.h) and the scheduler, BonusKing.
// Call after AddCrewSite (truck, gate, money effect) and AddHud (the canvas,
// the coin counter).

#include "app/scene/UiKit.h"

#include <glm/vec3.hpp>

namespace engine
{
class Engine;
class Scene;
} // namespace engine
namespace game
{
class CoinsPanel;
}

namespace app
{

// Where the squad appears, and where it walks off.
inline constexpr glm::vec3 SquadSpawnPosition{2.6f, 0.0f, -6.6f};
inline constexpr glm::vec3 SquadExitPosition{7.0f, 0.0f, -5.0f};

void AddBonuses(engine::Scene& scene, engine::Engine& engine, const UiKit& kit, game::CoinsPanel& coins);

} // namespace app
