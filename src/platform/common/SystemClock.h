#pragma once

#include "platform/IClock.h"

#include <chrono>

namespace platform
{

// The real clocks: the system's local calendar time and std::chrono::steady_clock.
// RealSeconds() counts from the clock's construction.
class SystemClock final : public IClock
{
public:
    SystemClock();

    std::int64_t NowTicks() const override;
    double RealSeconds() const override;

private:
    std::chrono::steady_clock::time_point m_Start;
};

} // namespace platform
