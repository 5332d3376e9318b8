#include "game/crew/WaitingStance.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/crew/Demontajnik.h"
#include "game/crew/Prorab.h"

#include <glm/gtc/quaternion.hpp>

#include <array>

namespace game
{

namespace
{
constexpr float LeaveDistance = 0.01f; // the worker has moved off its waiting point

// A grid of 4 across by 3 deep over the bed, a figure's width apart, in an
// order that keeps a small crew spread: the middle pair first, then corners.
constexpr float X1 = WaitingStance::SpreadHalfSize.x / 3.0f;
constexpr float X2 = WaitingStance::SpreadHalfSize.x;
constexpr float Z = WaitingStance::SpreadHalfSize.y;
constexpr std::array<glm::vec2, WaitingStance::SpotCount> Spots{{
    {-X1, 0.0f},
    {X1, 0.0f},
    {-X2, Z},
    {X2, -Z},
    {X2, Z},
    {-X2, -Z},
    {-X1, Z},
    {X1, -Z},
    {X1, Z},
    {-X1, -Z},
    {-X2, 0.0f},
    {X2, 0.0f},
}};
} // namespace

glm::vec2 WaitingStance::Spot(int index)
{
    return Spots[static_cast<std::size_t>(((index % SpotCount) + SpotCount) % SpotCount)];
}

glm::vec3 WaitingStance::WorldOffset() const
{
    const engine::GameObject* stance = m_Stance.Get();
    if (stance == nullptr)
    {
        return glm::vec3(0.0f);
    }
    const engine::Transform& worker = GetTransform();
    return worker.Rotation() * (worker.LocalScale() * stance->GetTransform().LocalPosition());
}

void WaitingStance::Update()
{
    engine::GameObject* stance = m_Stance.Get();
    if (!m_Seen)
    {
        // The first frame: the worker has just placed itself (or set off).
        m_Seen = true;
        m_Worker = GetGameObject().GetComponent<Demontajnik>();
        const Demontajnik* worker = m_Worker.Get();
        if (stance == nullptr || worker == nullptr || worker->IsActive())
        {
            SetEnabled(false);
            return;
        }
        m_Home = GetTransform().Position();
        // The place in the crew (the foreman's clone order) picks the spot, so a crew does not share one.
        int place = 0;
        if (const Prorab* foreman = Prorab::Instance())
        {
            const std::vector<engine::Ref<Demontajnik>>& crew = foreman->Guys();
            for (std::size_t i = 0; i < crew.size(); ++i)
            {
                if (crew[i].Get() == worker)
                {
                    place = static_cast<int>(i);
                    break;
                }
            }
        }
        const glm::vec2 spot = Spot(place);
        const engine::Transform& transform = GetTransform();
        const glm::vec3 local =
            glm::conjugate(transform.Rotation()) * glm::vec3(spot.x, 0.0f, spot.y) / transform.LocalScale();
        stance->GetTransform().SetLocalPosition(local);
        return;
    }
    const Demontajnik* worker = m_Worker.Get();
    const glm::vec3 moved = GetTransform().Position() - m_Home;
    if (worker == nullptr || worker->IsActive() || glm::dot(moved, moved) > LeaveDistance * LeaveDistance)
    {
        Settle();
    }
}

void WaitingStance::Settle()
{
    SetEnabled(false);
    if (engine::GameObject* stance = m_Stance.Get())
    {
        engine::Engine::Current().Tweens().LocalMove(*stance, glm::vec3(0.0f), SettleSeconds);
    }
}

} // namespace game
