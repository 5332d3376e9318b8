#pragma once
// The allocation goals, measured outside the timed benchmarks.

#include <cstdint>

namespace bench
{

// Heap allocations of a round of creating, completing and killing tweens of
// every kind and delayed calls, after two warm-up rounds of the same.
std::uint64_t TweenChurnAllocations();

// Heap allocations per resume of 1,000 suspended routines over 100 frames,
// after warm-up.
double RoutineResumeAllocations();

} // namespace bench
