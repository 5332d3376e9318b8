#pragma once

#include <cstdint>

namespace platform
{

// Holds SDL subsystems (SDL_INIT_* flags) open for its lifetime. SDL counts
// the inits, so each owner of an SDL facility holds its own.
class SdlSubsystem
{
public:
    // Throws std::runtime_error with SDL's reason when the subsystems cannot start.
    explicit SdlSubsystem(std::uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

private:
    std::uint32_t m_Flags;
};

// SDL's video and events subsystems, held open for a window that someone can
// see. Throws std::runtime_error saying why when there is no display: no
// DISPLAY or WAYLAND_DISPLAY to connect to, video does not start, or SDL fell
// back on its offscreen or dummy driver by itself. SDL_VIDEODRIVER, when set,
// chooses the driver and is taken as asked (tests run on the dummy driver).
class SdlDisplayVideo
{
public:
    SdlDisplayVideo();

private:
    SdlSubsystem m_Video;
};

} // namespace platform
