#pragma once

#include "platform/IHaptics.h"

namespace platform
{

// Haptics that count calls. A call counts as felt when the fake is supported
// and active, as the device would play it.
class FakeHaptics final : public IHaptics
{
public:
    bool IsSupported() const override { return m_Supported; }
    bool IsActive() const override { return m_Active; }
    void SetActive(bool active) override { m_Active = active; }
    void MediumImpact() override
    {
        ++m_MediumImpactCalls;
        m_FeltMediumImpacts += Plays() ? 1 : 0;
    }
    void Vibrate() override {}

    void SetSupported(bool supported) { m_Supported = supported; }
    int MediumImpactCalls() const { return m_MediumImpactCalls; }
    int FeltMediumImpacts() const { return m_FeltMediumImpacts; }

private:
    bool Plays() const { return m_Supported && m_Active; }

    bool m_Supported = true;
    bool m_Active = true;
    int m_MediumImpactCalls = 0;
    int m_FeltMediumImpacts = 0;
};

} // namespace platform
