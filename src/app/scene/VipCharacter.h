#pragma once
// The VIP: a worker figure dressed up (VipLook: dark suit, top hat with a gold
// band, gold bow tie, sunglasses; a head taller than the crew), carrying a money bag in
// its hands, on the line z = VipLine between the gate and the truck. It waits
// at world x = -0.5 (in view) and comes from and goes back to x = -5, off the
// left of the screen. A world-space canvas on it, turned to the camera, holds
// the tap button (covering the figure, with a coin above its head) and the
// countdown ring around that coin. Its money effect bursts over the truck.

#include "app/scene/UiKit.h"

namespace engine
{
class Scene;
}
namespace game
{
class CoinsPanel;
class VIPBonusController;
} // namespace game

namespace app
{

inline constexpr float VipLine = -7.0f;

game::VIPBonusController& AddVipCharacter(engine::Scene& scene, const UiKit& kit, game::CoinsPanel& coins);

} // namespace app
