#pragma once
// GameIcons: the game's own icons, drawn at start-up like the engine's plain
// shapes: the coin (in its own gold, also the texts' <sprite=0>), the
// settings gear and the padlock of a closed world (white, to be tinted).
// BuildUiAtlas packs them with the engine's shapes into the HUD's atlas.

#include "engine/assets/SpriteAtlas.h"

#include <memory>

namespace app
{

engine::SpritePixels CoinIcon(int size);
engine::SpritePixels GearIcon(int size);
engine::SpritePixels PadlockIcon(int size);

// The engine's default shapes with "Coin", "Gear" and "Padlock".
std::shared_ptr<engine::SpriteAtlas> BuildUiAtlas();

} // namespace app
