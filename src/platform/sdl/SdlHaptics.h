#pragma once

#include "platform/IHaptics.h"

namespace platform
{

// Desktop computers have no haptics: unsupported, and taps do nothing.
class SdlHaptics final : public IHaptics
{
public:
    bool IsSupported() const override { return false; }
    bool IsActive() const override { return m_Active; }
    void SetActive(bool active) override { m_Active = active; }
    void MediumImpact() override {}
    void Vibrate() override {}

private:
    bool m_Active = true;
};

} // namespace platform
