#pragma once
// CrewBonuses: the double-speed and double-profit panels, as the crew sees
// them. Those panels come later; until they exist, nothing is set and the crew
// sees neither bonus. Tests set a small implementation of their own.
//
// - DoubleSpeedActive(): workers walk twice as fast and turn in half the time.
// - DoubleProfitActive(): every delivery pays and shows twice its pieces.
// - DoubleSpeedActiveChanged(): raised with the flag whenever it is set.

#include "engine/event/Event.h"

namespace game
{

class CrewBonuses
{
public:
    virtual ~CrewBonuses() = default;
    virtual bool DoubleSpeedActive() const = 0;
    virtual bool DoubleProfitActive() const = 0;
    virtual engine::Event<bool>& DoubleSpeedActiveChanged() = 0;
};

// The panels in use, or null. The caller keeps them alive while set, and
// clears them before they go.
void SetCrewBonuses(CrewBonuses* bonuses);
CrewBonuses* GetCrewBonuses();

} // namespace game
