/*
 * Hands out clip ids without opening any asset, and turns each start of a sound into a record kept
 * by the shared SilentAudio. Sources hold a reference to it, so it must outlive them.
 */
#include "platform/headless/SilentAudio.h"

#include "platform/headless/SilentAudioSource.h"

#include <algorithm>

namespace platform
{

AudioClip SilentAudio::LoadClip(std::string_view assetPath)
{
    const std::string path(assetPath);
    const auto found = m_Clips.find(path);
    if (found != m_Clips.end())
    {
        return found->second;
    }
    m_Paths.push_back(path);
    // The id is the path's position counted from one: the first path gets 1, and PathOf reads it
    // back at index 0.
    const AudioClip clip{static_cast<std::uint32_t>(m_Paths.size())};
    m_Clips.emplace(path, clip);
    return clip;
}

std::unique_ptr<IAudioSource> SilentAudio::CreateSource()
{
    return std::make_unique<SilentAudioSource>(*this, m_NextSourceId++);
}

std::string SilentAudio::PathOf(AudioClip clip) const
{
    if (!clip.IsValid() || clip.Id > m_Paths.size())
    {
        return {};
    }
    return m_Paths[clip.Id - 1];
}

void SilentAudioSource::Play()
{
    if (!Enabled() || !Clip().IsValid())
    {
        return;
    }
    m_Playing = true;
    m_Audio.Record({m_Id, Clip(), m_Audio.PathOf(Clip()), false, Loop(), Volume(), Pitch()});
}

void SilentAudioSource::PlayOneShot(AudioClip clip, float volumeScale)
{
    if (!Enabled() || !clip.IsValid())
    {
        return;
    }
    // A one-shot leaves m_Playing alone. Volume 0.5 with scale 0.5 is recorded as 0.25.
    m_Audio.Record({m_Id, clip, m_Audio.PathOf(clip), true, false, Volume() * volumeScale, Pitch()});
}

} // namespace platform
