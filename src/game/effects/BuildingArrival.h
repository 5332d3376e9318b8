#pragma once
// BuildingArrival: a ring of dust where the level's building comes to rest
// after flying in. It watches the standing building (LevelsSystem) and, on
// the first frame the building no longer moves after it moved, puffs a ring
// of low-poly dust balls out from its foot, which swell and fade in
// PuffSeconds. It changes nothing in the level.
//
// The balls are made once (CreatePuffs) and one pooled tween drives them all.
// Their directions come from their index, not the game's random source, so
// an arrival leaves every seeded run as it was.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine
{
class GameObject;
}

namespace game
{

class DestroyedObject;

class BuildingArrival : public engine::Component
{
public:
    static constexpr float PuffSeconds = 0.7f;

    // `count` inactive dust balls of `size` (world units) spreading from
    // `innerRadius` to `outerRadius` around the building's foot.
    void CreatePuffs(int count, float size, float innerRadius, float outerRadius);

    // Buildings that have come to rest since the start.
    std::int32_t Arrivals() const { return m_Arrivals; }

protected:
    void Update() override;

private:
    struct Puff
    {
        engine::Ref<engine::GameObject> Object;
        glm::vec3 Direction{1.0f, 0.0f, 0.0f};
        float Size = 1.0f;
    };

    void Arrive(glm::vec3 foot);
    void StepPuffs(float t);
    void HidePuffs();

    std::vector<Puff> m_Puffs;
    float m_InnerRadius = 1.0f;
    float m_OuterRadius = 2.0f;
    engine::Ref<DestroyedObject> m_Building;
    glm::vec3 m_LastPosition{0.0f};
    bool m_Moving = false;
    std::int32_t m_Arrivals = 0;
};

} // namespace game
