#pragma once
// The platform services the game reaches (clock, files, preferences, audio,
// haptics, app, log), handed over by the program or by a test before the main
// scene is built. The backend owns them.

#include "platform/PlatformServices.h"

#include <cassert>

namespace game
{

namespace detail
{
inline platform::PlatformServices CurrentPlatform;
}

inline void SetPlatform(const platform::PlatformServices& services) { detail::CurrentPlatform = services; }

inline const platform::PlatformServices& Platform() { return detail::CurrentPlatform; }

} // namespace game
