#pragma once

#include "platform/BasicAudioSource.h"

namespace platform
{

class SilentAudio;

// A source of SilentAudio: keeps its settings and reports its starts to the audio.
class SilentAudioSource final : public BasicAudioSource
{
public:
    SilentAudioSource(SilentAudio& audio, int id) : m_Audio(audio), m_Id(id) {}

    int Id() const { return m_Id; }

    void Play() override;
    void Stop() override { m_Playing = false; }
    bool IsPlaying() const override { return m_Playing; }
    void PlayOneShot(AudioClip clip, float volumeScale) override;

private:
    SilentAudio& m_Audio;
    int m_Id;
    // Set by Play and cleared only by Stop or by disabling, since no clip runs out by itself here.
    bool m_Playing = false;
};

} // namespace platform
