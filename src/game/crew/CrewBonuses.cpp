/*
 * Keeps one shared, unowned pointer that stays null until set.
 */
#include "game/crew/CrewBonuses.h"

namespace game
{

namespace
{
CrewBonuses* Bonuses = nullptr;
}

void SetCrewBonuses(CrewBonuses* bonuses)
{
    Bonuses = bonuses;
}

CrewBonuses* GetCrewBonuses()
{
    return Bonuses;
}

} // namespace game
