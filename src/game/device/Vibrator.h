#pragma once
// Vibrator: the vibration switch and a short haptic tap.
//
// - The switch lives in the preferences store ("VibratorActive", 1 on, 0 off,
//   default 1), written only when it changes; the haptics platform is told
//   whether it is active, and stays silent while it is not. Switching on
//   taps once as a confirmation.
// - IsSupported(): the platform is asked once per run and the answer kept.
// - Vibrate(): one medium-impact tap, at most one every MinInterval seconds
//   of game time; nothing when unsupported. Platform errors are swallowed.

#include "game/core/Singleton.h"

#include <cstdint>

namespace game
{

class Vibrator : public Singleton<Vibrator>
{
public:
    static constexpr const char* VibratorActiveID = "VibratorActive";
    static constexpr float MinInterval = 0.2f;

    static bool IsSupported();

    bool VibratorActive() const { return m_VibratorActive; }
    void SetVibratorActive(bool value);

    void Vibrate();
    // The device's plain vibration.
    void VibrateHack();

protected:
    void OnAwake() override;

private:
    // Shared by the class; reset when a run's service wakes.
    static inline float m_LastVibrateTime = 0.0f;
    static inline std::int32_t m_IsSupported = -1;

    bool m_VibratorActive = true;
};

} // namespace game
