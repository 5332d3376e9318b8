#pragma once
// AudioClipsStorage: the interface sounds (authored): the button click, the
// win and the lose sound. A clip that is not there is an invalid handle, and
// playing it does nothing.

#include "platform/AudioClip.h"

namespace game
{

class AudioClipsStorage
{
public:
    AudioClipsStorage() = default;
    AudioClipsStorage(platform::AudioClip buttonClick, platform::AudioClip win, platform::AudioClip lose)
        : m_ButtonClick(buttonClick), m_Win(win), m_Lose(lose)
    {
    }

    platform::AudioClip ButtonClick() const { return m_ButtonClick; }
    platform::AudioClip Win() const { return m_Win; }
    platform::AudioClip Lose() const { return m_Lose; }

private:
    platform::AudioClip m_ButtonClick;
    platform::AudioClip m_Win;
    platform::AudioClip m_Lose;
};

} // namespace game
