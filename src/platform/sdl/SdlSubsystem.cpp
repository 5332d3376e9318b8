#include "platform/sdl/SdlSubsystem.h"

#include <SDL.h>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform
{

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : m_Flags(flags)
{
    if (SDL_InitSubSystem(flags) != 0)
    {
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError() +
                                 " (SDL_VIDEODRIVER / SDL_AUDIODRIVER choose the drivers).");
    }
}

SdlSubsystem::~SdlSubsystem()
{
    SDL_QuitSubSystem(m_Flags);
}

namespace
{
bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Before SDL probes anything: without a session to connect to, its probes
// only print their own complaints and end on a driver nobody sees.
std::uint32_t DisplayVideoFlags()
{
    if (!IsSet("SDL_VIDEODRIVER") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
    {
        throw std::runtime_error("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    return SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}
} // namespace

SdlDisplayVideo::SdlDisplayVideo() : m_Video(DisplayVideoFlags())
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver != nullptr ? driver : "";
    if (!IsSet("SDL_VIDEODRIVER") && (name == "offscreen" || name == "dummy"))
    {
        throw std::runtime_error("SDL found no display, only its " + std::string(name) + " driver");
    }
}

} // namespace platform
