#pragma once
// ScreensAtlas: the coloured pictures of the HUD and the screens that a tint
// cannot give, because the game swaps them as sprites: the upgrade buttons'
// affordable and unaffordable backgrounds, the settings switches' on and off
// backgrounds, and two pictures per world (its icon name from the world list,
// drawn by WorldPictures: open, and locked);
// also the crew's hard hat and the map button's globe (white, to be tinted),
// which the default atlas lacks.

#include "engine/assets/SpriteAtlas.h"
#include "game/content/ContentLoader.h"

#include <memory>
#include <string>

namespace app
{

inline constexpr const char* UpgradeCanSprite = "UpgradeCan";
inline constexpr const char* UpgradeCantSprite = "UpgradeCant";
inline constexpr const char* SwitchOnSprite = "SwitchOn";
inline constexpr const char* SwitchOffSprite = "SwitchOff";
inline constexpr const char* WorldOpenSprite = "WorldOpen";
inline constexpr const char* WorldClosedSprite = "WorldClosed";
// A plain white fill, nine-sliced, so that a full-screen layer keeps crisp,
// opaque edges (a small solid sprite stretched that far blurs its edges).
inline constexpr const char* FillSprite = "Fill";
inline constexpr const char* HelmetSprite = "Helmet";
inline constexpr const char* GlobeSprite = "Globe";
// A white hand pointing down, for the first minute's hint.
inline constexpr const char* HandSprite = "Hand";

// The locked look of a world's picture (worlds beyond the next one).
std::string LockedPictureName(const std::string& icon);

std::shared_ptr<engine::SpriteAtlas> BuildScreensAtlas(const game::Content& content);

} // namespace app
