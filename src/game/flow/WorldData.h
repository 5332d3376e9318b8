#pragma once
// WorldData: one authored world, in opening order in the world list.

#include "engine/object/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game
{

class DestroyedObject;

struct WorldData
{
    // The world's name: also the name of its scene and the key of its records.
    std::string Name;
    // The name of the world's picture (a sprite), shown by the progress bar.
    std::string Icon;
    // Levels to win before the world counts as completed.
    std::int32_t LevelsCount = 0;
    // Price of opening this world; never charged for the first one.
    std::uint64_t OpenCost = 0;
    // The building templates in play order, repeated in cycles.
    std::vector<engine::Ref<DestroyedObject>> Levels;
};

} // namespace game
