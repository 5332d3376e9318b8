/*
 * Holds one source's clip, loop, volume and enabled settings and hands them to the shared SdlAudio
 * when a sound starts. It has no channel of its own: SdlAudio recognises its sounds by this
 * object's address.
 */
#pragma once

#include "platform/IAudioSource.h"

namespace platform
{

class SdlAudio;

class SdlAudioSource final : public IAudioSource
{
public:
    explicit SdlAudioSource(SdlAudio& audio) : m_Audio(audio) {}
    ~SdlAudioSource() override;
    // A copy would have another address and so own none of the sounds this one started.
    SdlAudioSource(const SdlAudioSource&) = delete;
    SdlAudioSource& operator=(const SdlAudioSource&) = delete;

    AudioClip Clip() const override { return m_Clip; }
    void SetClip(AudioClip clip) override;
    bool Loop() const override { return m_Loop; }
    // Read by the next Play(); a sound already running keeps its looping.
    void SetLoop(bool loop) override { m_Loop = loop; }
    float Volume() const override { return m_Volume; }
    void SetVolume(float volume) override;
    float Pitch() const override { return m_Pitch; }
    void SetPitch(float pitch) override { m_Pitch = pitch; }
    bool Enabled() const override { return m_Enabled; }
    void SetEnabled(bool enabled) override;

    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    void PlayOneShot(AudioClip clip, float volumeScale) override;

private:
    SdlAudio& m_Audio;
    AudioClip m_Clip;
    bool m_Loop = false;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Enabled = true;
};

} // namespace platform
