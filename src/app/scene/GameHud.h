#pragma once
// The HUD: the event system that routes taps, and the screen canvas (1080 x
// 1920 reference) with the coin counter at the top: a bar with the coin
// sprite and the balance, the "+amount" label under it and a burst of coins
// when money comes in.

#include "app/scene/UiKit.h"

namespace engine
{
class Scene;
}
namespace game
{
class CoinsPanel;
}

namespace app
{

game::CoinsPanel& AddHud(engine::Scene& scene, const UiKit& kit);

} // namespace app
