#pragma once
// AudioClipsStorage: the interface sounds (authored): the button click, the
// win and the lose sound, the coins landing in the counter and a world being
// unlocked. A clip that is not there is an invalid handle, and playing it does
// nothing.

#include "platform/AudioClip.h"

namespace game
{

class AudioClipsStorage
{
public:
    AudioClipsStorage() = default;
    AudioClipsStorage(platform::AudioClip buttonClick, platform::AudioClip win, platform::AudioClip lose,
                      platform::AudioClip coin = {}, platform::AudioClip unlock = {})
        : m_ButtonClick(buttonClick), m_Win(win), m_Lose(lose), m_Coin(coin), m_Unlock(unlock)
    {
    }

    platform::AudioClip ButtonClick() const { return m_ButtonClick; }
    platform::AudioClip Win() const { return m_Win; }
    platform::AudioClip Lose() const { return m_Lose; }
    platform::AudioClip Coin() const { return m_Coin; }
    platform::AudioClip Unlock() const { return m_Unlock; }

private:
    platform::AudioClip m_ButtonClick;
    platform::AudioClip m_Win;
    platform::AudioClip m_Lose;
    platform::AudioClip m_Coin;
    platform::AudioClip m_Unlock;
};

} // namespace game
