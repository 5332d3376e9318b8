#pragma once
// The economy's questions to the world list (WorldsController), in one place:
// - CurrentWorldName(): Name of the world being played ("" without a list);
// - LastOpenWorldIndex(): index of the last opened world;
// - WorldIndexByName(name): position of that world in the list, -1 if none;
// - CurrentWorldKey(): which world is current, as a few integers, so that a
//   per-frame getter can tell "same world as last time" without comparing
//   names (the upgrade service caches on it).
//
// Tests and benchmarks of other subsystems that run without a worlds service
// can set a fixed world list instead (SetWorldsStandIn); while it is set it
// answers in place of the WorldsController.

#include "engine/object/Object.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

std::string_view CurrentWorldName();
int LastOpenWorldIndex();
int WorldIndexByName(std::string_view name);

struct WorldKey
{
    const void* Source = nullptr; // the worlds service or stand-in that answered
    engine::ObjectId Owner;       // the service's handle (a new service is a new key)
    int Index = -1;               // the current world's position in its list
    std::size_t Count = 0;        // the list's length

    friend bool operator==(const WorldKey&, const WorldKey&) = default;
};
WorldKey CurrentWorldKey();

// A fixed world list for tests and benchmarks without a WorldsController.
struct WorldsStandIn
{
    std::vector<std::string> Names;
    int CurrentIndex = 0;
    int LastOpenIndex = 0;
};

// The stand-in answers while set; pass null to clear. The caller keeps it alive.
void SetWorldsStandIn(const WorldsStandIn* worlds);

} // namespace game
