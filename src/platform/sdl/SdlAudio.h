#pragma once

#include "platform/IAudio.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace platform
{

class ILog;
class SdlAudioSource;

// IAudio with SDL2_mixer. Clips are decoded whole into memory (WAV, OGG);
// every start takes a free mixer channel, so sources and one-shots overlap
// freely up to ChannelCount sounds at once (further starts are dropped).
// - Pitch is kept but not applied: SDL_mixer cannot resample a channel, so
//   every sound plays at pitch 1 (the game only ever asks for 1).
// - Without an audio device the audio is silent: the failure is logged once
//   and every call still works.
// - Destroy the sources before this object.
class SdlAudio final : public IAudio
{
public:
    static constexpr int ChannelCount = 32;

    SdlAudio(std::filesystem::path assetsFolder, ILog& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return m_Open; }

    AudioClip LoadClip(std::string_view assetPath) override;
    std::unique_ptr<IAudioSource> CreateSource() override;

    // For SdlAudioSource: start, stop and re-level the sounds a source owns.
    void Start(const SdlAudioSource& owner, AudioClip clip, bool loop, bool oneShot, float volume,
               float scale);
    // Stops the source's clip, and its one-shots too when withOneShots.
    void Halt(const SdlAudioSource& owner, bool withOneShots);
    void ApplyVolume(const SdlAudioSource& owner, float volume);
    bool IsPlaying(const SdlAudioSource& owner) const;
    void Forget(const SdlAudioSource& owner);

private:
    struct ChannelUse
    {
        const SdlAudioSource* Owner = nullptr;
        bool OneShot = false;
        float Scale = 1.0f;
    };

    std::filesystem::path m_AssetsFolder;
    ILog& m_Log;
    bool m_SubsystemStarted = false;
    bool m_Open = false;
    std::vector<Mix_Chunk*> m_Chunks;
    std::unordered_map<std::string, AudioClip> m_Clips;
    std::vector<ChannelUse> m_Channels;
};

} // namespace platform
