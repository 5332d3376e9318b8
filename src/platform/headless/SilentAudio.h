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

// Audio that plays nothing and records the latest starts (a window of at
// least RecentWindow, so an hours-long headless run stays small) and how
// many there were in all. Every clip path loads, unless marked missing. A source keeps "playing" until
// stopped or disabled.
class SilentAudio final : public IAudio
{
public:
    static constexpr std::size_t RecentWindow = 1024;

    AudioClip LoadClip(std::string_view assetPath) override;
    std::unique_ptr<IAudioSource> CreateSource() override;

    // The latest starts, oldest first.
    const std::vector<AudioPlay>& Plays() const { return m_Plays; }
    std::size_t PlayCount() const { return m_PlayCount; }
    void ClearPlays() { m_Plays.clear(); }
    // The path a clip was loaded from; empty for an invalid clip.
    std::string PathOf(AudioClip clip) const;

    // Called by the sources.
    void Record(const AudioPlay& play)
    {
        if (m_Plays.size() >= 2 * RecentWindow)
        {
            m_Plays.erase(m_Plays.begin(), m_Plays.begin() + RecentWindow); // the oldest half
        }
        m_Plays.push_back(play);
        ++m_PlayCount;
    }

private:
    std::unordered_map<std::string, AudioClip> m_Clips;
    std::vector<std::string> m_Paths;
    std::vector<AudioPlay> m_Plays;
    std::size_t m_PlayCount = 0;
    int m_NextSourceId = 1;
};

} // namespace platform
