/*
 * Keeps the state of one silent sound source, whose Play and PlayOneShot report to the SilentAudio
 * it refers to.
 */
#pragma once

#include "platform/IAudioSource.h"

namespace platform
{

class SilentAudio;

// A source of SilentAudio: keeps its settings and reports its starts to the audio.
class SilentAudioSource final : public IAudioSource
{
public:
    SilentAudioSource(SilentAudio& audio, int id) : m_Audio(audio), m_Id(id) {}

    int Id() const { return m_Id; }

    AudioClip Clip() const override { return m_Clip; }
    // Does not touch m_Playing, and the new clip is recorded only at the next Play.
    void SetClip(AudioClip clip) override { m_Clip = clip; }
    bool Loop() const override { return m_Loop; }
    void SetLoop(bool loop) override { m_Loop = loop; }
    float Volume() const override { return m_Volume; }
    void SetVolume(float volume) override;
    float Pitch() const override { return m_Pitch; }
    void SetPitch(float pitch) override { m_Pitch = pitch; }
    bool Enabled() const override { return m_Enabled; }
    void SetEnabled(bool enabled) override;

    void Play() override;
    void Stop() override { m_Playing = false; }
    bool IsPlaying() const override { return m_Playing; }
    void PlayOneShot(AudioClip clip, float volumeScale) override;

private:
    // Not owned: the SilentAudio must outlive its sources.
    SilentAudio& m_Audio;
    int m_Id;
    AudioClip m_Clip;
    bool m_Loop = false;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Enabled = true;
    // Set by Play and cleared only by Stop or by disabling, since no clip runs out by itself here.
    bool m_Playing = false;
};

} // namespace platform
