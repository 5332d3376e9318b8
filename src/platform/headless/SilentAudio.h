#pragma once

#include "platform/IAudio.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace platform
{

// One recorded start of a sound.
struct AudioPlay
{
    int SourceId = 0;
    AudioClip Clip;
    std::string ClipPath;
    bool OneShot = false;
    bool Loop = false;
    // The volume the sound started at: the source's volume, times the scale for a one-shot.
    float Volume = 1.0f;
    float Pitch = 1.0f;
};

// Audio that plays nothing and records every start. Every clip path loads,
// unless marked missing. A source keeps "playing" until stopped or disabled.
class SilentAudio final : public IAudio
{
public:
    AudioClip LoadClip(std::string_view assetPath) override;
    std::unique_ptr<IAudioSource> CreateSource() override;

    const std::vector<AudioPlay>& Plays() const { return m_Plays; }
    void ClearPlays() { m_Plays.clear(); }
    // The path a clip was loaded from; empty for an invalid clip.
    std::string PathOf(AudioClip clip) const;

    // Called by the sources.
    void Record(const AudioPlay& play) { m_Plays.push_back(play); }

private:
    std::unordered_map<std::string, AudioClip> m_Clips;
    std::vector<std::string> m_Paths;
    std::vector<AudioPlay> m_Plays;
    int m_NextSourceId = 1;
};

} // namespace platform
