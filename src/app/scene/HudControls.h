#pragma once
// The HUD's controls, each group inside a centred 1080-unit-wide column (so
// a landscape window keeps the portrait layout):
// - the top row, on a canvas of its own above the world map so that the map
//   button closes the map and the balance stays in view: the coin counter
//   (moved there), the world progress bar under it, the map button top left
//   with the crew counter under it, the settings gear and its drop-down menu
//   top right (its fourth row, "Save code", opens that panel);
// - the three upgrade buttons along the bottom, on the HUD canvas under the map.

#include "app/scene/UiKit.h"

#include "engine/assets/SpriteAtlas.h"

#include <array>
#include <memory>

namespace engine
{
class GameObject;
}
namespace engine::ui
{
class Button;
}
namespace game
{
class DemontajnikCountUI;
class MapPanel;
class Settings;
class UpgradeButton;
class WorldProgress;
} // namespace game

namespace app
{

struct HudControls
{
    std::array<game::UpgradeButton*, 3> Upgrades{}; // Speed, Workers, Strength
    game::DemontajnikCountUI* Crew = nullptr;
    game::WorldProgress* Progress = nullptr;
    game::MapPanel* MapButton = nullptr; // its map is set by the caller
    game::Settings* Settings = nullptr;
    engine::ui::Button* SaveCodeButton = nullptr; // the menu's row; opens the save code's panel
};

// A centred column of a canvas, as tall as the screen.
engine::GameObject& AddHudColumn(engine::GameObject& canvas);

// `bottom` takes the upgrade buttons, `top` the rest; `coins` (the coin
// counter's object) moves into `top`.
HudControls AddHudControls(engine::GameObject& bottom, engine::GameObject& top, engine::GameObject& coins,
                           const UiKit& kit, const std::shared_ptr<const engine::SpriteAtlas>& screens);

} // namespace app
