#pragma once

#include "platform/IHaptics.h"

namespace platform
{

// Haptics through navigator.vibrate, where the browser has it (phones);
// elsewhere nothing is supported and nothing plays.
class WebHaptics final : public IHaptics
{
public:
    WebHaptics();

    bool IsSupported() const override { return m_Supported; }
    bool IsActive() const override { return m_Active; }
    void SetActive(bool active) override { m_Active = active; }
    void MediumImpact() override;
    void Vibrate() override;

private:
    bool m_Supported = false;
    bool m_Active = true;
};

} // namespace platform
