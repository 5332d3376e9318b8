#include "platform/sdl/SdlSubsystem.h"

#include <SDL.h>
#include <stdexcept>
#include <string>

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

} // namespace platform
