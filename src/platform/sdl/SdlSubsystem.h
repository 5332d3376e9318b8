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

} // namespace platform
