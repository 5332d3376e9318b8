#pragma once
// CrewLinks: what the crew needs from the game flow (the standing building and
// its pieces, the level count, the world index, the level-passed and
// world-changed events) and from the double-speed and double-profit panels.
//
// The crew reaches those parts only through this interface, so the worker and
// the foreman are complete and testable before the flow and bonus services
// exist, and the switch to them is one implementation. Pieces are components
// (Ref<Component> across frames); the implementation knows their real type.
// With no links set, the crew sees an empty building, no bonus and no events.

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

#include <cstdint>

namespace game
{

class CrewLinks
{
public:
    virtual ~CrewLinks() = default;

    // ---- Building and level
    // The next free piece of the standing building (reserved for the caller),
    // or null when none is left or no building stands.
    virtual engine::Component* TakePiece() = 0;
    // The piece's dismantling; the worker runs it and waits for its end.
    virtual engine::Routine Dismantle(engine::Component& piece) = 0;
    // The uniform scale the piece gets while carried.
    virtual float ScaleInHands(const engine::Component& piece) = 0;
    // Counts delivered pieces against the level.
    virtual void DecreaseLevelPiecesCount(std::int32_t count) = 0;
    // 0-based index of the world being played.
    virtual std::int32_t CurrentWorldIndex() = 0;

    // ---- Bonuses
    virtual bool DoubleSpeedActive() = 0;
    virtual bool DoubleProfitActive() = 0;
    // Raised with the new flag whenever the double-speed flag is set; null
    // while the panel does not exist.
    virtual engine::Event<bool>* DoubleSpeedChanged() = 0;

    // ---- Flow events the foreman follows (null while their service is absent).
    virtual engine::Event<>* LevelPassed() = 0;
    virtual engine::Event<>* WorldChanged() = 0;
};

// The links in use, or null. The caller keeps them alive while set.
void SetCrewLinks(CrewLinks* links);
CrewLinks* GetCrewLinks();

} // namespace game
