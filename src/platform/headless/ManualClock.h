#pragma once

#include "platform/IClock.h"
#include "platform/common/Ticks.h"

namespace platform
{

// Clocks that move only when told. Starts at 2024-01-01 00:00 local and 0 real seconds.
class ManualClock final : public IClock
{
public:
    std::int64_t NowTicks() const override { return m_Ticks; }
    double RealSeconds() const override { return m_RealSeconds; }

    void SetTicks(std::int64_t ticks) { m_Ticks = ticks; }
    // Moves both clocks forward together, as time passing in the app would.
    void Advance(double seconds)
    {
        m_RealSeconds += seconds;
        m_Ticks += static_cast<std::int64_t>(seconds * static_cast<double>(TicksPerSecond));
    }
    // Moves only the calendar, as time passing while the app is closed would.
    void AdvanceTicks(std::int64_t ticks) { m_Ticks += ticks; }

private:
    std::int64_t m_Ticks = TicksFromDateTime(2024, 1, 1);
    double m_RealSeconds = 0.0;
};

} // namespace platform
