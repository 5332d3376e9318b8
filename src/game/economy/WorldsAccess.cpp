#include "game/economy/WorldsAccess.h"

namespace game
{

namespace
{
const WorldsStandIn* StandIn = nullptr;
}

void SetWorldsStandIn(const WorldsStandIn* worlds)
{
    StandIn = worlds;
}

std::string_view CurrentWorldName()
{
    if (StandIn == nullptr || StandIn->CurrentIndex < 0 ||
        static_cast<std::size_t>(StandIn->CurrentIndex) >= StandIn->Names.size())
    {
        return {};
    }
    return StandIn->Names[static_cast<std::size_t>(StandIn->CurrentIndex)];
}

int LastOpenWorldIndex()
{
    return StandIn != nullptr ? StandIn->LastOpenIndex : 0;
}

int WorldIndexByName(std::string_view name)
{
    if (StandIn == nullptr)
    {
        return -1;
    }
    for (std::size_t i = 0; i < StandIn->Names.size(); ++i)
    {
        if (StandIn->Names[i] == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace game
