#pragma once
// The main scene's screens and device services, laid out for portrait from
// 540 x 960 to 1080 x 2400; in a landscape window the game keeps a centred
// portrait column between two dark bars.
//
// - AddDeviceServices: the back-key mapping, audio (a music and a sounds
//   source from the platform; the music, which the audio service starts, and
//   the interface sounds from assets/sounds/ when they are there) and
//   vibration.
// - AddScreens: the HUD's controls (HudControls) on the HUD canvas, and the
//   full-screen layers, each a canvas of its own:
//     30 the world map, 35 the HUD's top row, 40 the win screen, 45 the rate-us prompt,
//     60 the exit dialog, 90 the letterbox bars
//   (the offline-income panel is at 50 and the splash at 100).

#include "app/scene/HudControls.h"
#include "app/scene/UiKit.h"

#include "game/content/ContentLoader.h"
#include "game/flow/WorldData.h"

#include <filesystem>
#include <vector>

namespace engine
{
class Scene;
}
namespace game
{
class CoinsPanel;
class ExitScreen;
class MapScreen;
class RateUsScreen;
class WinScreen;
} // namespace game

namespace app
{

inline constexpr int MapSortOrder = 30;
inline constexpr int HudTopSortOrder = 35;
inline constexpr int WinSortOrder = 40;
inline constexpr int RateUsSortOrder = 45;
inline constexpr int ExitSortOrder = 60;
inline constexpr int LetterboxSortOrder = 90;

struct Screens
{
    HudControls Hud;
    game::MapScreen* Map = nullptr;
    game::WinScreen* Win = nullptr;
    game::RateUsScreen* RateUs = nullptr;
    game::ExitScreen* Exit = nullptr;
};

// MappingController, AudioSystem and Vibrator, each a root object named after its type.
void AddDeviceServices(engine::Scene& scene, const std::filesystem::path& assetsDir);

// Everything above, wired to the coin counter; `hudCanvas` is the HUD's root;
// `content` gives the worlds' pictures.
Screens AddScreens(engine::Scene& scene, engine::GameObject& hudCanvas, const UiKit& kit,
                   game::CoinsPanel& coins, const std::vector<game::WorldData>& worlds,
                   const game::Content& content);

} // namespace app
