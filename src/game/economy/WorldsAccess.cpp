#include "game/economy/WorldsAccess.h"

#include "game/flow/WorldsController.h"

namespace game
{

namespace
{

// Not owned: the object must stay alive until SetWorldsStandIn replaces it or clears it with null.
const WorldsStandIn* StandIn = nullptr;

// The worlds service, when it has a world list to answer from.
const WorldsController* Worlds()
{
    // An empty world list counts as no service, so the functions below fall back to their neutral
    // answers.
    const WorldsController* worlds = WorldsController::Instance();
    return worlds != nullptr && !worlds->Worlds().empty() ? worlds : nullptr;
}

bool HasIndex(const WorldsStandIn& worlds, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < worlds.Names.size();
}

} // namespace

void SetWorldsStandIn(const WorldsStandIn* worlds)
{
    StandIn = worlds;
}

std::string_view CurrentWorldName()
{
    if (StandIn != nullptr)
    {
        return HasIndex(*StandIn, StandIn->CurrentIndex)
                   ? std::string_view(StandIn->Names[static_cast<std::size_t>(StandIn->CurrentIndex)])
                   : std::string_view();
    }
    const WorldsController* worlds = Worlds();
    return worlds != nullptr ? std::string_view(worlds->CurrentData().Name) : std::string_view();
}

int LastOpenWorldIndex()
{
    if (StandIn != nullptr)
    {
        return StandIn->LastOpenIndex;
    }
    const WorldsController* worlds = Worlds();
    return worlds != nullptr ? worlds->LastOpenWorldIndex() : 0;
}

int WorldIndexByName(std::string_view name)
{
    if (StandIn != nullptr)
    {
        for (std::size_t i = 0; i < StandIn->Names.size(); ++i)
        {
            if (StandIn->Names[i] == name)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    const WorldsController* worlds = Worlds();
    return worlds != nullptr ? worlds->GetIndexByName(name) : -1;
}

WorldKey CurrentWorldKey()
{
    if (StandIn != nullptr)
    {
        // Source, index and list size are all part of the key, so a change in one of them makes
        // UpgradeSystem resolve again.
        return WorldKey{StandIn, {}, StandIn->CurrentIndex, StandIn->Names.size()};
    }
    if (const WorldsController* worlds = Worlds())
    {
        return WorldKey{worlds, worlds->Id(), worlds->CurrentWorldIndex(), worlds->Worlds().size()};
    }
    return WorldKey{};
}

} // namespace game
