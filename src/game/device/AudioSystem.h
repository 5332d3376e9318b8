#pragma once
// AudioSystem: the interface sounds, the background music and the music and
// sound switches.
//
// - The two sources are authored (SetMusicSource, SetSoundsSource; the service
//   owns them). Either may be missing: then its operations, switch included,
//   do nothing. The music's clip is authored too (SetMusicClip): the service
//   starts it looping when it wakes (PlayMusic), as a source set to play on
//   start would, and nothing else starts music.
// - Switches live in the preferences store ("MusicActive", "SoundsActive",
//   1 on, 0 off, default 1) and are written only when they change. Music off
//   disables its source; sounds off mutes the sounds source by volume (one-
//   shots still start, silently).
// - The creation hook starts the music (when a clip is authored), reads the
//   sounds source's volume (the volume sounds come back to) and then both
//   switches, so a stored "off" silences the music at once.

#include "game/core/Singleton.h"
#include "game/device/AudioClipsStorage.h"
#include "platform/IAudioSource.h"

#include <memory>

namespace game
{

class AudioSystem : public Singleton<AudioSystem>
{
public:
    static constexpr const char* SoundsActiveID = "SoundsActive";
    static constexpr const char* MusicActiveID = "MusicActive";
    static constexpr float ButtonClickVolume = 0.5f;
    static constexpr float WinVolume = 0.75f;
    static constexpr float LoseVolume = 0.25f;
    static constexpr float CoinVolume = 0.6f;
    static constexpr float UnlockVolume = 0.8f;

    AudioSystem() = default;
    // A copy owns no sources.
    AudioSystem(const AudioSystem& other);

    // Authored.
    void SetMusicSource(std::unique_ptr<platform::IAudioSource> source) { m_MusicSource = std::move(source); }
    void SetSoundsSource(std::unique_ptr<platform::IAudioSource> source)
    {
        m_SoundsSource = std::move(source);
    }
    void SetStorage(const AudioClipsStorage& storage) { m_Storage = storage; }
    void SetMusicClip(platform::AudioClip clip) { m_MusicClip = clip; }

    platform::IAudioSource* MusicSource() const { return m_MusicSource.get(); }

    bool MusicActive() const { return m_MusicActive; }
    void SetMusicActive(bool value);
    bool SoundsActive() const { return m_SoundsActive; }
    void SetSoundsActive(bool value);

    void PlayButtonClick();
    void PlayWin();
    void PlayLose();
    // Coins landing in the counter (a collected reward or offline income).
    void PlayCoin();
    // A world opened on the map.
    void PlayUnlock();

protected:
    void OnAwake() override;

private:
    void PlaySound(platform::AudioClip clip, float volumeScale, float pitch);
    void PlayMusic(platform::AudioClip clip, bool loop);

    std::unique_ptr<platform::IAudioSource> m_MusicSource;
    std::unique_ptr<platform::IAudioSource> m_SoundsSource;
    AudioClipsStorage m_Storage;
    platform::AudioClip m_MusicClip;
    bool m_MusicActive = true;
    bool m_SoundsActive = true;
    float m_DefaultSoundVolume = 1.0f;
};

} // namespace game
