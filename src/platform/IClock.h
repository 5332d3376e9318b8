#pragma once

#include <cstdint>

namespace platform
{

// The two outside clocks: the local calendar and a steady real-time clock.
class IClock
{
public:
    virtual ~IClock() = default;

    // The local date and time as ticks (see Ticks.h). May jump when the
    // device's clock or time zone changes.
    virtual std::int64_t NowTicks() const = 0;
    // Seconds on a steady clock that never goes back; only differences matter.
    virtual double RealSeconds() const = 0;
};

} // namespace platform
