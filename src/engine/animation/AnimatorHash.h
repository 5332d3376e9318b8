#pragma once
// Names of animator states and parameters are used by their 32-bit hash
// (FNV-1a): stable across runs and builds, so ids can be computed once.

#include <cstdint>
#include <string_view>

namespace engine
{

constexpr std::int32_t AnimatorHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
    {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

} // namespace engine
