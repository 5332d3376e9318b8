#include "game/bonuses/SquadBonusDemontajnik.h"

#include "engine/routine/Waits.h"
#include "game/crew/ListExtensions.h"

namespace game
{

void SquadBonusDemontajnik::Init(glm::vec3 truck, glm::vec3 gate, glm::vec3 exit)
{
    Demontajnik::Init(truck, gate, true);
    TryGetNewPiece();
    m_Exit = exit;
}

void SquadBonusDemontajnik::GoToExit()
{
    // Called from the throw's PiecesDelivered: the throwing routine still runs
    // to its next wait (the pieces start their flight) and ends there.
    StopAllRoutines();
    StartRoutine(BackToExit());
}

engine::Routine SquadBonusDemontajnik::BackToExit()
{
    co_await engine::WaitForSeconds(ThrowVanishDelay);
    ListExtensions::DeactivateAll(m_InHands);
    PlayWalk();
    RotateTo(m_Exit);
    co_await MoveTo(m_Exit, 0.0f);
    ExitReached.Raise(this);
}

} // namespace game
