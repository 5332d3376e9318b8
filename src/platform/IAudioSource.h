#pragma once

#include "platform/AudioClip.h"

namespace platform
{

// One sound source: a clip with loop, volume and pitch, and one-shots on top.
// - Setters apply at once, also to what is playing (volume 0 mutes a playing
//   clip and the source's playing one-shots).
// - A disabled source is silent: disabling stops it, Play and PlayOneShot do nothing.
// - Destroy every source before the IAudio that created it.
class IAudioSource
{
public:
    virtual ~IAudioSource() = default;

    virtual AudioClip Clip() const = 0;
    virtual void SetClip(AudioClip clip) = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool loop) = 0;
    // 0..1, clamped.
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Pitch() const = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    // Starts the clip from its beginning (restarts it when already playing; one-shots go on).
    virtual void Play() = 0;
    // Stops the clip and the one-shots of this source.
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // Plays clip once over whatever the source plays, at Volume() * volumeScale.
    virtual void PlayOneShot(AudioClip clip, float volumeScale) = 0;
};

} // namespace platform
