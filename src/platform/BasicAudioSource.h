#pragma once
// The part of an audio source that every platform keeps alike: the clip,
// loop, volume (clamped to 0..1), pitch and the enabled switch, with the
// rules of IAudioSource for them. A platform's source plays what they say and
// hears of a change to loop, volume or pitch through OnSettingsChanged.

#include "platform/IAudioSource.h"

#include <algorithm>

namespace platform
{

class BasicAudioSource : public IAudioSource
{
public:
    AudioClip Clip() const final { return m_Clip; }
    void SetClip(AudioClip clip) final { m_Clip = clip; }
    bool Loop() const final { return m_Loop; }
    void SetLoop(bool loop) final
    {
        m_Loop = loop;
        OnSettingsChanged();
    }
    float Volume() const final { return m_Volume; }
    void SetVolume(float volume) final
    {
        m_Volume = std::clamp(volume, 0.0f, 1.0f);
        OnSettingsChanged();
    }
    float Pitch() const final { return m_Pitch; }
    void SetPitch(float pitch) final
    {
        m_Pitch = pitch;
        OnSettingsChanged();
    }
    bool Enabled() const final { return m_Enabled; }
    // Disabling stops the source.
    void SetEnabled(bool enabled) final
    {
        m_Enabled = enabled;
        if (!enabled)
        {
            Stop();
        }
    }

protected:
    // Loop, volume or pitch changed: what plays follows at once.
    virtual void OnSettingsChanged() {}

private:
    AudioClip m_Clip;
    bool m_Loop = false;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Enabled = true;
};

} // namespace platform
