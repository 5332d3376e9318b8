/*
 * A source holds no mixer state of its own: it passes its calls, with itself as the owner, to the
 * SdlAudio it was made with.
 */
#pragma once

#include "platform/BasicAudioSource.h"

namespace platform
{

class SdlAudio;

class SdlAudioSource final : public BasicAudioSource
{
public:
    explicit SdlAudioSource(SdlAudio& audio) : m_Audio(audio) {}
    ~SdlAudioSource() override;
    SdlAudioSource(const SdlAudioSource&) = delete;
    SdlAudioSource& operator=(const SdlAudioSource&) = delete;

    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    void PlayOneShot(AudioClip clip, float volumeScale) override;

protected:
    void OnSettingsChanged() override;

private:
    // Used even in the destructor, through Forget.
    SdlAudio& m_Audio;
};

} // namespace platform
