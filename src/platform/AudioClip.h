#pragma once

#include <cstdint>

namespace platform
{

// A handle to a sound loaded by IAudio::LoadClip. The audio backend owns the
// sound data; the handle stays valid as long as the IAudio that made it.
struct AudioClip
{
    std::uint32_t Id = 0;

    bool IsValid() const { return Id != 0; }
    friend bool operator==(AudioClip, AudioClip) = default;
};

} // namespace platform
