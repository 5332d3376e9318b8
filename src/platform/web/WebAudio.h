#pragma once
// WebAudio: IAudio on the browser's Web Audio API through a small JS bridge
// (web/audio-bridge.js). Clips are decoded from the packaged assets in the
// background; a clip not decoded yet, or sound before the player's first tap
// (browsers keep audio locked until then), plays nothing (music waits).
//
// A file the program makes after the start (ExpectFile, then FileReady once
// it is written) loads as a clip at once; its bytes go to the bridge when the
// file is ready, so making it does not hold up the first frame.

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

    void ExpectFile(std::string_view assetPath);
    void FileReady(std::string_view assetPath);

private:
    std::filesystem::path m_AssetsFolder;
    ILog& m_Log;
    std::unordered_map<std::string, AudioClip> m_Clips;
    // Files still to be made, with the clip loaded from each so far (0: none yet).
    std::unordered_map<std::string, std::uint32_t> m_Expected;
    std::uint32_t m_NextClip = 1;
    int m_NextSource = 1;
};

} // namespace platform
