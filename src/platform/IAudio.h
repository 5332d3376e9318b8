#pragma once

#include "platform/AudioClip.h"
#include "platform/IAudioSource.h"

#include <memory>
#include <string_view>

namespace platform
{

// Sound playback: clips loaded from asset files (WAV, OGG) and sources that play them.
class IAudio
{
public:
    virtual ~IAudio() = default;

    // Loads (once; later calls return the same handle) the sound at assetPath,
    // relative to the assets folder. An invalid handle when it cannot be
    // loaded; the failure is logged and playing an invalid clip does nothing.
    virtual AudioClip LoadClip(std::string_view assetPath) = 0;
    // A new source: no clip, no loop, volume 1, pitch 1, enabled, stopped.
    virtual std::unique_ptr<IAudioSource> CreateSource() = 0;
};

} // namespace platform
