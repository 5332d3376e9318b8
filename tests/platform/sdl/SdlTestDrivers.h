#pragma once
// Tests run without a display or a sound card: SDL's dummy drivers stand in.

#include <cstdlib>

namespace platform
{

inline void UseDummySdlDrivers(const char* videoDriver = "dummy")
{
    setenv("SDL_VIDEODRIVER", videoDriver, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace platform
