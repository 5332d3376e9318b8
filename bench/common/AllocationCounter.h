#pragma once
// Counts the heap allocations of the benchmark binary: every global operator
// new goes through the replacement in AllocationCounter.cpp.

#include <cstdint>

namespace bench
{

std::uint64_t AllocationCount();

} // namespace bench
