#pragma once
// The game's few log lines, through the platform's log (the engine's log when
// no platform is set, e.g. in a tool).

#include "engine/core/Log.h"
#include "game/core/Platform.h"

#include <string_view>

namespace game
{

inline void LogInfo(std::string_view message)
{
    if (platform::ILog* log = Platform().Log)
    {
        log->Info(message);
        return;
    }
    engine::Log::Info(message);
}

inline void LogError(std::string_view message)
{
    if (platform::ILog* log = Platform().Log)
    {
        log->Error(message);
        return;
    }
    engine::Log::Error(message);
}

} // namespace game
