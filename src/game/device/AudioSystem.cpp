/*
 * Plays interface clips through one source and looping music through another, and keeps an on/off
 * switch for each. On waking it starts the music, notes the sounds source's volume and then
 * applies the stored switches through the same setters that later callers use. Each setter acts
 * only on a change, saving the new value before applying it to its source.
 */
#include "game/device/AudioSystem.h"

#include "game/core/Platform.h"

namespace game
{

namespace
{
bool ReadSwitch(const char* key)
{
    platform::IPreferences* preferences = Platform().Preferences;
    // With no preferences store, or no value under the key, the switch reads as on; any nonzero
    // number counts as on.
    return preferences == nullptr || preferences->GetInt(key, 1) != 0;
}

void WriteSwitch(const char* key, bool value)
{
    if (platform::IPreferences* preferences = Platform().Preferences)
    {
        preferences->SetInt(key, value ? 1 : 0);
    }
}
} // namespace

// The source pointers are unique, so they are left out and start null; the copy plays nothing
// until it is given its own.
AudioSystem::AudioSystem(const AudioSystem& other)
    : Singleton<AudioSystem>(other), m_Storage(other.m_Storage), m_MusicClip(other.m_MusicClip),
      m_MusicActive(other.m_MusicActive), m_SoundsActive(other.m_SoundsActive),
      m_DefaultSoundVolume(other.m_DefaultSoundVolume)
{
}

void AudioSystem::OnAwake()
{
    if (m_MusicClip.IsValid())
    {
        PlayMusic(m_MusicClip, true);
    }
    if (m_SoundsSource)
    {
        // Must come before the switches are applied: a muted source would report 0, and switching
        // sounds back on would then restore silence.
        m_DefaultSoundVolume = m_SoundsSource->Volume();
    }
    // Both flags start true, so a stored 1 returns early in the setter, while a stored 0 differs
    // and takes effect.
    SetMusicActive(ReadSwitch(MusicActiveID));
    SetSoundsActive(ReadSwitch(SoundsActiveID));
}

void AudioSystem::SetMusicActive(bool value)
{
    if (!m_MusicSource || value == m_MusicActive)
    {
        return;
    }
    m_MusicActive = value;
    WriteSwitch(MusicActiveID, value);
    m_MusicSource->SetEnabled(value);
    if (value)
    {
        m_MusicSource->Play();
    }
}

void AudioSystem::SetSoundsActive(bool value)
{
    if (!m_SoundsSource || value == m_SoundsActive)
    {
        return;
    }
    m_SoundsActive = value;
    WriteSwitch(SoundsActiveID, value);
    m_SoundsSource->SetVolume(value ? m_DefaultSoundVolume : 0.0f);
}

void AudioSystem::PlayButtonClick()
{
    PlaySound(m_Storage.ButtonClick(), ButtonClickVolume, 1.0f);
}

void AudioSystem::PlayWin()
{
    PlaySound(m_Storage.Win(), WinVolume, 1.0f);
}

void AudioSystem::PlayLose()
{
    PlaySound(m_Storage.Lose(), LoseVolume, 1.0f);
}

void AudioSystem::PlayCoin()
{
    PlaySound(m_Storage.Coin(), CoinVolume, 1.0f);
}

void AudioSystem::PlayUnlock()
{
    PlaySound(m_Storage.Unlock(), UnlockVolume, 1.0f);
}

void AudioSystem::PlaySound(platform::AudioClip clip, float volumeScale, float pitch)
{
    if (!m_SoundsSource)
    {
        return;
    }
    m_SoundsSource->PlayOneShot(clip, volumeScale);
    m_SoundsSource->SetPitch(pitch);
}

void AudioSystem::PlayMusic(platform::AudioClip clip, bool loop)
{
    if (!m_MusicSource)
    {
        return;
    }
    m_MusicSource->SetClip(clip);
    m_MusicSource->SetLoop(loop);
    m_MusicSource->Play();
}

} // namespace game
