/*
 * Plays clips on a fixed set of mixer channels and keeps, in m_Channels, a record of which source
 * started the sound on each. A source passes its settings to Start, which picks a free channel and
 * writes the record; Halt, ApplyVolume and IsPlaying then scan those records for the owner. A
 * record outlives its sound until the channel is halted or reused. Without an open device LoadClip
 * hands out default clips and Start does nothing.
 */
#include "platform/sdl/SdlAudio.h"

#include "platform/ILog.h"
#include "platform/sdl/SdlAudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace platform
{

namespace
{
int MixerVolume(float volume)
{
    // Clamping comes first, so 1.5 gives MIX_MAX_VOLUME (128); 0.4 gives 51.2, rounded to 51.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

SdlAudio::SdlAudio(std::filesystem::path assetsFolder, ILog& log)
    : m_AssetsFolder(std::move(assetsFolder)), m_Log(log), m_Channels(ChannelCount)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        m_Log.Error(std::string("No audio, the game runs silent: ") + SDL_GetError());
        return;
    }
    m_SubsystemStarted = true;
    // A missing OGG decoder is logged but does not end the set-up, so WAV clips can still play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    {
        m_Log.Error(std::string("OGG sounds cannot be decoded: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        m_Log.Error(std::string("No audio device, the game runs silent: ") + Mix_GetError());
        return;
    }
    m_Open = true;
    Mix_AllocateChannels(ChannelCount);
}

SdlAudio::~SdlAudio()
{
    if (m_Open)
    {
        // -1 halts all channels, so nothing is still reading the chunks freed below.
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : m_Chunks)
        {
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
    }
    // Tracked apart from m_Open: the subsystem is also up when only opening the device failed, and
    // must still be shut down then.
    if (m_SubsystemStarted)
    {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

AudioClip SdlAudio::LoadClip(std::string_view assetPath)
{
    const std::string key(assetPath);
    if (const auto found = m_Clips.find(key); found != m_Clips.end())
    {
        return found->second;
    }
    if (!m_Open)
    {
        return AudioClip{};
    }
    const std::filesystem::path path = m_AssetsFolder / assetPath;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    // A failure is not remembered in m_Clips, so asking for the same path again retries the load
    // and logs again.
    if (chunk == nullptr)
    {
        m_Log.Error("Sound '" + path.string() + "' could not be loaded: " + Mix_GetError());
        return AudioClip{};
    }
    m_Chunks.push_back(chunk);
    // The id is the chunk's position plus one: the first clip gets 1 and Start plays m_Chunks[0].
    // Chunks must therefore never be removed or reordered while clips are in use.
    const AudioClip clip{static_cast<std::uint32_t>(m_Chunks.size())};
    m_Clips.emplace(key, clip);
    return clip;
}

std::unique_ptr<IAudioSource> SdlAudio::CreateSource()
{
    return std::make_unique<SdlAudioSource>(*this);
}

void SdlAudio::Start(const SdlAudioSource& owner, AudioClip clip, bool loop, bool oneShot, float volume,
                     float scale)
{
    if (!m_Open || !clip.IsValid() || clip.Id > m_Chunks.size())
    {
        return;
    }
    // Level the channel before starting it, so no sample plays at its old volume.
    const int channel = Mix_GroupAvailable(-1);
    // -1 means every channel is busy; the upper bound keeps the index inside m_Channels.
    if (channel < 0 || channel >= ChannelCount)
    {
        return;
    }
    Mix_Volume(channel, MixerVolume(volume * scale));
    if (Mix_PlayChannel(channel, m_Chunks[clip.Id - 1], loop ? -1 : 0) < 0)
    {
        return;
    }
    m_Channels[static_cast<std::size_t>(channel)] = ChannelUse{&owner, oneShot, scale};
}

void SdlAudio::Halt(const SdlAudioSource& owner, bool withOneShots)
{
    for (int channel = 0; channel < ChannelCount; ++channel)
    {
        ChannelUse& use = m_Channels[static_cast<std::size_t>(channel)];
        if (use.Owner == &owner && (withOneShots || !use.OneShot))
        {
            if (m_Open)
            {
                Mix_HaltChannel(channel);
            }
            use = ChannelUse{};
        }
    }
}

void SdlAudio::ApplyVolume(const SdlAudioSource& owner, float volume)
{
    for (int channel = 0; channel < ChannelCount; ++channel)
    {
        const ChannelUse& use = m_Channels[static_cast<std::size_t>(channel)];
        if (use.Owner == &owner && m_Open)
        {
            Mix_Volume(channel, MixerVolume(volume * use.Scale));
        }
    }
}

bool SdlAudio::IsPlaying(const SdlAudioSource& owner) const
{
    for (int channel = 0; channel < ChannelCount; ++channel)
    {
        const ChannelUse& use = m_Channels[static_cast<std::size_t>(channel)];
        // The record alone does not prove that a sound is running, since nothing clears it when a
        // clip ends by itself; the mixer has to be asked.
        if (use.Owner == &owner && !use.OneShot && m_Open && Mix_Playing(channel) != 0)
        {
            return true;
        }
    }
    return false;
}

void SdlAudio::Forget(const SdlAudioSource& owner)
{
    Halt(owner, true);
}

SdlAudioSource::~SdlAudioSource()
{
    m_Audio.Forget(*this);
}

void SdlAudioSource::OnSettingsChanged()
{
    m_Audio.ApplyVolume(*this, Volume()); // SDL_mixer plays at pitch 1; a loop is set when a clip starts
}

void SdlAudioSource::Play()
{
    if (!Enabled())
    {
        return;
    }
    // Halting the previous clip first leaves a source at most one main clip; its one-shots play
    // on. A disabled source returns above, before anything is halted.
    m_Audio.Halt(*this, false);
    m_Audio.Start(*this, Clip(), Loop(), false, Volume(), 1.0f);
}

void SdlAudioSource::Stop()
{
    m_Audio.Halt(*this, true);
}

bool SdlAudioSource::IsPlaying() const
{
    return m_Audio.IsPlaying(*this);
}

void SdlAudioSource::PlayOneShot(AudioClip clip, float volumeScale)
{
    if (Enabled())
    {
        m_Audio.Start(*this, clip, false, true, Volume(), volumeScale);
    }
}

} // namespace platform
