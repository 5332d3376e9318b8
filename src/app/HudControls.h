#pragma once
// The HUD's controls around the coin counter, on the HUD canvas inside a
// centred 1080-unit-wide column (so a landscape window keeps the portrait
// layout): the world progress bar under the counter, the map button top left
// with the crew counter under it, the settings gear and its drop-down menu
// top right, and the three upgrade buttons along the bottom.

#include "app/UiKit.h"

#include "engine/assets/SpriteAtlas.h"

#include <array>
#include <memory>

namespace engine
{
class GameObject;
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
};

// The column of the HUD canvas that the controls sit in.
engine::GameObject& AddHudColumn(engine::GameObject& hudCanvas);

HudControls AddHudControls(engine::GameObject& column, const UiKit& kit,
                           const std::shared_ptr<const engine::SpriteAtlas>& screens);

} // namespace app
