#pragma once
// WebAudio: IAudio on the browser's Web Audio API through a small JS bridge
// (web/audio-bridge.js). Clips are decoded from the packaged assets in the
// background; a clip not decoded yet, or sound before the player's first tap
// (browsers keep audio locked until then), plays nothing.

#include "platform/IAudio.h"

#include <filesystem>
#include <string>
#include <unordered_map>

namespace platform
{

class ILog;

class WebAudio final : public IAudio
{
public:
    WebAudio(std::filesystem::path assetsFolder, ILog& log);

    AudioClip LoadClip(std::string_view assetPath) override;
    std::unique_ptr<IAudioSource> CreateSource() override;

private:
    std::filesystem::path m_AssetsFolder;
    ILog& m_Log;
    std::unordered_map<std::string, AudioClip> m_Clips;
    std::uint32_t m_NextClip = 1;
    int m_NextSource = 1;
};

} // namespace platform
