#pragma once
// The pick of a worker look for the next spawn, shared by the foreman and the
// squad: a random one of `count`, but never the same as the last one picked
// while there are two or more (the next one in the list takes its place).

#include "engine/core/Engine.h"

#include <cstdint>

namespace game
{

// Index of the look to spawn, or -1 when there is none; updates lastType.
inline std::int32_t PickPrefabIndex(std::int32_t count, std::int32_t& lastType)
{
    if (count == 0)
    {
        return -1;
    }
    std::int32_t r = engine::Engine::Current().GetRandom().Range(0, count);
    if (r == lastType)
    {
        r = r + 1 < count ? r + 1 : 0;
    }
    lastType = r;
    return r;
}

} // namespace game
