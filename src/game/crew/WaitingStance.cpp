#include "game/crew/WaitingStance.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/crew/Demontajnik.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game
{

namespace
{
constexpr float GoldenAngle = 2.39996323f;
constexpr float LeaveDistance = 0.01f; // the worker has moved off its waiting point
} // namespace

glm::vec2 WaitingStance::Spot(int index)
{
    const int k = ((index % SpotCount) + SpotCount) % SpotCount;
    const float r = std::sqrt((static_cast<float>(k) + 0.5f) / static_cast<float>(SpotCount));
    const float angle = GoldenAngle * static_cast<float>(k);
    return {SpreadHalfSize.x * r * std::cos(angle), SpreadHalfSize.y * r * std::sin(angle)};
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
        // Clones are made one after another, so their ids tell them apart.
        const glm::vec2 spot = Spot(static_cast<int>(GetGameObject().Id().Index % SpotCount));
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
