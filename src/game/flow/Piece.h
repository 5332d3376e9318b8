#pragma once
// Piece: one part of a building, handed to a worker and carried to the truck.
//
// - ScaleInHands: the uniform local scale the piece gets while carried. Worked
//   out once by CalculateScale when the building is prepared, stored with the
//   template, only read by the game.
// - Dismantle(): the 4 s shrink to scale 0 a worker waits for before picking
//   the piece up; the piece stays, at scale 0, for the worker to rescale.
// - CalculateScale(), ShowScale(): authoring operations (the building
//   preparation tool runs them).

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace game
{

class Piece : public engine::Component
{
public:
    // The largest extent, in world units, a carried piece may have.
    static constexpr float MaxMeshSize = 0.4f;
    // A small piece is enlarged at most this much when carried.
    static constexpr float MaxHandsFactor = 3.0f;
    static constexpr float DismantleDuration = 4.0f;

    float ScaleInHands = 1.0f;

    engine::Routine Dismantle();

    // ScaleInHands = clamp(MaxMeshSize / largest world extent of the first mesh
    // on this object or below, 0, 3) x own local scale x x parent's local scale x.
    // Without a mesh it logs an error and changes nothing.
    void CalculateScale();

    // Logs "Scale: <ScaleInHands>".
    void ShowScale() const;
};

} // namespace game
