#pragma once
// The economy's questions to the world list (WorldsController), in one place:
// - CurrentWorldName(): Name of the world being played ("" without a list);
// - LastOpenWorldIndex(): index of the last opened world;
// - WorldIndexByName(name): position of that world in the list, -1 if none;
// - CurrentWorldKey(): which world is current, as a few integers, so that a
//   per-frame getter can tell "same world as last time" without comparing
//   names (the upgrade service caches on it).
// Without a worlds service (or with an empty list) they answer "", 0, -1 and
// an empty key.

#include "engine/object/Object.h"
#include "game/flow/WorldsController.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game
{

std::string_view CurrentWorldName();
int LastOpenWorldIndex();
int WorldIndexByName(std::string_view name);

struct WorldKey
{
    const void* Source = nullptr; // the worlds service that answered
    engine::ObjectId Owner;       // the service's handle (a new service is a new key)
    int Index = -1;               // the current world's position in its list
    std::size_t Count = 0;        // the list's length
    std::uint32_t List = 0;       // the list's revision (a new list is a new key)

    friend bool operator==(const WorldKey&, const WorldKey&) = default;
};
// Asked every frame by the upgrade getters: inline, one handle check.
[[gnu::always_inline]] inline WorldKey CurrentWorldKey()
{
    const WorldsController* worlds = WorldsController::Instance();
    if (worlds != nullptr && !worlds->Worlds().empty())
    {
        return WorldKey{worlds, worlds->Id(), worlds->CurrentWorldIndex(), worlds->Worlds().size(),
                        worlds->ListRevision()};
    }
    return WorldKey{};
}

} // namespace game
