#pragma once
// TruckLoad: the heap of delivered pieces in the truck's bed. It only shows
// what the level service counts: as the standing building's remaining pieces
// go down, boxes in the building's own colours pop up in the bed, a moment
// later, when the thrown pieces would land, so that the bed is full exactly
// when the last piece is delivered. The heap stays through the win and is
// cleared when the next building is set up (or the world changes).
//
// It reads the level state each frame and changes nothing in it: the crew's
// timing does not depend on it. Its boxes are made once (CreateSlots) and
// reused; the pops are pooled tweens, so a running level allocates nothing.
// The heap's jitter comes from the slot index, not the game's random source.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine
{
class GameObject;
class MeshRenderer;
} // namespace engine

namespace game
{

class DestroyedObject;
class LevelsSystem;

class TruckLoad : public engine::Component
{
public:
    // Seconds from a throw until its boxes show: about when the pieces land.
    static constexpr float LandDelay = 0.5f;
    static constexpr float PopDuration = 0.25f;
    // The old heap sinks away over this when the next building comes.
    static constexpr float ClearDuration = 0.3f;

    // Makes the heap's boxes as inactive children: layers of cubes of `cube`
    // (local units) over a bed of `bedSize` (x by z) whose floor is at local
    // height `floorY`, each layer a little smaller than the one below.
    void CreateSlots(glm::vec2 bedSize, float floorY, float cube);

    std::int32_t SlotCount() const { return static_cast<std::int32_t>(m_Slots.size()); }
    // Boxes shown or popping now (those of a cleared heap still sinking away are not counted).
    std::int32_t ShownCount() const { return m_Shown; }

protected:
    void Update() override;

private:
    struct Slot
    {
        engine::Ref<engine::GameObject> Object;
        engine::Ref<engine::MeshRenderer> Mesh;
        glm::vec3 Size{1.0f};
    };

    void Reset(DestroyedObject* building, std::int32_t remaining);
    void ShowUpTo(std::int32_t count);
    static std::int32_t RemainingPieces(const LevelsSystem* levels);

    std::vector<Slot> m_Slots;
    engine::Ref<DestroyedObject> m_Building;
    bool m_HasBuilding = false;
    std::int32_t m_Baseline = 0; // pieces to deliver when the building was met
    std::int32_t m_Shown = 0;
};

} // namespace game
