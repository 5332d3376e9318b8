#pragma once
// The economy's three questions to the world list, in one place:
// - CurrentWorldName(): Name of the world being played;
// - LastOpenWorldIndex(): index of the last opened world;
// - WorldIndexByName(name): position of that world in the list, -1 if none.
//
// Until the worlds service is wired in, the answers come from a stand-in that
// a test or the program sets (a world list, the current and last open index).

#include <string>
#include <string_view>
#include <vector>

namespace game
{

std::string_view CurrentWorldName();
int LastOpenWorldIndex();
int WorldIndexByName(std::string_view name);

struct WorldsStandIn
{
    std::vector<std::string> Names;
    int CurrentIndex = 0;
    int LastOpenIndex = 0;
};

// The stand-in answers while set; pass null to clear. The caller keeps it alive.
void SetWorldsStandIn(const WorldsStandIn* worlds);

} // namespace game
