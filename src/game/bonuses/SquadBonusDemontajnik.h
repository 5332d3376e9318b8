#pragma once
// SquadBonusDemontajnik: a worker of the squad bonus. It works from its first
// frame with a piece reserved at set-up, fetches one full load, throws it into
// the truck and, once the squad panel has paid that delivery (GoToExit), walks
// straight to the exit and reports ExitReached; the panel then destroys it.

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/crew/Demontajnik.h"

#include <glm/vec3.hpp>

namespace game
{

class SquadBonusDemontajnik : public Demontajnik
{
public:
    // Raised with this worker when it has reached the exit.
    engine::Event<SquadBonusDemontajnik*> ExitReached;

    // Right after cloning: starts working at once and reserves a piece now.
    void Init(glm::vec3 truck, glm::vec3 gate, glm::vec3 exit);

    // Ends the work (the delivery in progress still sends its pieces flying)
    // and walks to the exit.
    void GoToExit();

    glm::vec3 Exit() const { return m_Exit; }

private:
    engine::Routine BackToExit();

    glm::vec3 m_Exit{0.0f};
};

} // namespace game
