#pragma once
// GamePlatform: hands the game its platform services for as long as this
// object lives (game::SetPlatform), and takes them back when it goes. Declare
// it after the backend and before the engine, so the engine and its scenes
// are gone before the services are withdrawn, and the backend outlives both.
// It can also send the engine's log lines to the platform's log, so a
// headless run keeps every line in one place. While it lives the save file
// is written by a thread of its own (the backend outlives every save).

#include "engine/core/Log.h"
#include "game/core/Platform.h"
#include "game/persistence/SaveSystem.h"

namespace app
{

class GamePlatform
{
public:
    explicit GamePlatform(const platform::PlatformServices& services, bool routeEngineLog = false)
        : m_RoutesEngineLog(routeEngineLog && services.Log != nullptr)
    {
        game::SetPlatform(services);
        game::SaveSystem::SetWritesInBackground(true);
        if (m_RoutesEngineLog)
        {
            platform::ILog* log = services.Log;
            engine::Log::SetSink(
                [log](engine::LogLevel level, std::string_view message)
                {
                    if (level == engine::LogLevel::Error)
                    {
                        log->Error(message);
                    }
                    else
                    {
                        log->Info(message);
                    }
                });
        }
    }
    ~GamePlatform()
    {
        if (m_RoutesEngineLog)
        {
            engine::Log::SetSink({});
        }
        game::SaveSystem::SetWritesInBackground(false);
        game::SetPlatform({});
    }
    GamePlatform(const GamePlatform&) = delete;
    GamePlatform& operator=(const GamePlatform&) = delete;

private:
    bool m_RoutesEngineLog;
};

} // namespace app
