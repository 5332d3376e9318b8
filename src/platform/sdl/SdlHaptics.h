#pragma once

#include "platform/IHaptics.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace platform
{

// Haptics on the desktop: the first haptic device SDL finds (a rumble pad or
// a force-feedback device), else the rumble of the first game controller,
// else none (unsupported; taps do nothing). Devices are looked for once, on
// the first question. Device failures are swallowed.
class SdlHaptics final : public IHaptics
{
public:
    // How long and how hard a medium-impact tap rumbles.
    static constexpr unsigned MediumImpactMilliseconds = 40;
    static constexpr float MediumImpactStrength = 0.5f;
    static constexpr unsigned VibrateMilliseconds = 400;

    SdlHaptics() = default;
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool IsSupported() const override;
    bool IsActive() const override { return m_Active; }
    void SetActive(bool active) override { m_Active = active; }
    void MediumImpact() override { Rumble(MediumImpactStrength, MediumImpactMilliseconds); }
    void Vibrate() override { Rumble(1.0f, VibrateMilliseconds); }

private:
    void Open() const;
    void Rumble(float strength, unsigned milliseconds);

    bool m_Active = true;
    mutable bool m_Opened = false;
    mutable bool m_SubsystemsUp = false;
    mutable _SDL_Haptic* m_Haptic = nullptr;
    mutable _SDL_GameController* m_Controller = nullptr;
};

} // namespace platform
