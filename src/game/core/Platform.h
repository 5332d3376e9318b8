#pragma once
// The platform services the game reaches (clock, files, preferences, audio,
// haptics, app, log), handed over by the program or by a test before the main
// scene is built. The backend owns them.

#include "platform/PlatformServices.h"

#include <cassert>
#include <cstdint>

namespace game
{

namespace detail
{
inline platform::PlatformServices CurrentPlatform;
}

inline void SetPlatform(const platform::PlatformServices& services)
{
    detail::CurrentPlatform = services;
}

inline const platform::PlatformServices& Platform()
{
    return detail::CurrentPlatform;
}

// The local date and time in ticks from the platform's calendar clock; 0
// when no clock is set (a tool or a test without a platform).
inline std::int64_t LocalNowTicks()
{
    const platform::IClock* clock = Platform().Clock;
    return clock != nullptr ? clock->NowTicks() : 0;
}

} // namespace game
