/*
 * Keeps the vibration switch in the preferences, passes it on to the haptics platform and plays
 * short taps. OnAwake resets the state shared by the class and then loads the switch. Vibrate()
 * goes through the remembered support answer and a time gate, while VibrateHack() skips both.
 */
#include "game/device/Vibrator.h"

#include "engine/core/Engine.h"
#include "game/core/Platform.h"

namespace game
{

bool Vibrator::IsSupported()
{
    // -1 means not asked yet; the first call stores 0 or 1, so a missing device or a throw is also
    // remembered as unsupported.
    if (m_IsSupported < 0)
    {
        platform::IHaptics* haptics = Platform().Haptics;
        bool supported = false;
        try
        {
            supported = haptics != nullptr && haptics->IsSupported();
        }
        catch (...)
        {
            supported = false; // a platform that cannot say has no haptics for us
        }
        m_IsSupported = supported ? 1 : 0;
    }
    return m_IsSupported == 1;
}

void Vibrator::OnAwake()
{
    m_LastVibrateTime = 0.0f;
    m_IsSupported = -1;
    platform::IPreferences* preferences = Platform().Preferences;
    m_VibratorActive = preferences == nullptr || preferences->GetInt(VibratorActiveID, 1) != 0;
    if (platform::IHaptics* haptics = Platform().Haptics)
    {
        haptics->SetActive(m_VibratorActive);
    }
}

void Vibrator::SetVibratorActive(bool value)
{
    if (value == m_VibratorActive)
    {
        return;
    }
    m_VibratorActive = value;
    if (platform::IPreferences* preferences = Platform().Preferences)
    {
        preferences->SetInt(VibratorActiveID, value ? 1 : 0);
    }
    if (platform::IHaptics* haptics = Platform().Haptics)
    {
        haptics->SetActive(value);
    }
    // The platform has been switched on by now, so the confirming tap is not sent to inactive
    // haptics.
    if (value)
    {
        Vibrate();
    }
}

void Vibrator::Vibrate()
{
    if (!IsSupported())
    {
        return;
    }
    const auto now = static_cast<float>(engine::Engine::Current().GetTime().GameTime());
    // After a tap at 10.0 s a call at 10.1 s is dropped, and a dropped call does not lengthen the
    // wait.
    if (now < m_LastVibrateTime + MinInterval)
    {
        return;
    }
    // Stamped before the device call, so a call that throws counts against the interval too.
    m_LastVibrateTime = now;
    try
    {
        if (platform::IHaptics* haptics = Platform().Haptics)
        {
            haptics->MediumImpact();
        }
    }
    catch (...)
    {
        // A failing haptics device must never stop the game.
    }
}

void Vibrator::VibrateHack()
{
    try
    {
        if (platform::IHaptics* haptics = Platform().Haptics)
        {
            haptics->Vibrate();
        }
    }
    catch (...)
    {
    }
}

} // namespace game
