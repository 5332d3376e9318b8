/*
 * Keeps one shared, unowned pointer, null until it is set.
 */
#include "game/crew/CrewLinks.h"

namespace game
{

namespace
{
CrewLinks* Links = nullptr;
}

void SetCrewLinks(CrewLinks* links)
{
    Links = links;
}

CrewLinks* GetCrewLinks()
{
    return Links;
}

} // namespace game
