#pragma once
// WaitingStance: spreads a crew that waits in the truck over the bed. Every
// waiting worker stands exactly at the truck's point, so a crew of several
// would show as one jumble of figures; this moves each figure (the "Stance"
// object between the worker and its model) to a spot of its own in the bed,
// and slides it back onto the worker in SettleSeconds once the worker leaves
// (its jump to the gate), so it lands where the worker really is.
//
// Only the figure moves: the worker's own position, and so every rule and
// timing of the crew, is untouched. A worker that works from its first frame
// keeps its figure in place. The component updates only while its worker
// waits, then disables itself, so a working crowd costs nothing here.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine
{
class GameObject;
}

namespace game
{

class Demontajnik;

class WaitingStance : public engine::Component
{
public:
    static constexpr float SettleSeconds = 0.3f;
    static constexpr int SpotCount = 12;
    // Half the size along world x and z of the grid of spots (the bed's
    // inside, less half a figure).
    static constexpr glm::vec2 SpreadHalfSize{0.78f, 0.45f};

    void SetStance(engine::GameObject* stance) { m_Stance = stance; }

    // Where the figure stands from the worker, in world units (zero once it settled).
    glm::vec3 WorldOffset() const;

    // The horizontal spot (world x, z from the truck's point) of the worker at
    // `index` in the crew (wrapping after SpotCount): a grid over the bed, a
    // figure's width apart.
    static glm::vec2 Spot(int index);

protected:
    void Update() override;

private:
    void Settle();

    engine::Ref<engine::GameObject> m_Stance;
    engine::Ref<Demontajnik> m_Worker;
    glm::vec3 m_Home{0.0f};
    bool m_Seen = false;
};

} // namespace game
