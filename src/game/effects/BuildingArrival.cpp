/*
 * Compares the building's position with that of the frame before and turns each change from moving
 * to still into one burst of dust. Update detects the stop, Arrive moves this object to the
 * building's foot and starts a single tween, StepPuffs poses all the balls from its value and
 * HidePuffs ends the burst. CreatePuffs has to run first for dust to show; arrivals are counted
 * without it.
 */
#include "game/effects/BuildingArrival.h"

#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/LevelsSystem.h"

#include <cmath>

namespace game
{

namespace
{
constexpr glm::vec4 DustColor{0.86f, 0.8f, 0.7f, 1.0f};
constexpr float Pi = 3.14159265f;
constexpr float RestDistance = 1e-4f; // a step shorter than this is no move
} // namespace

void BuildingArrival::CreatePuffs(int count, float size, float innerRadius, float outerRadius)
{
    m_InnerRadius = innerRadius;
    m_OuterRadius = outerRadius;
    engine::GameObject& owner = GetGameObject();
    m_Puffs.reserve(static_cast<std::size_t>(count));
    // With a count of 8, ball 1 lies 1.3 / 8 of the way round, at 58.5 degrees instead of 45, and
    // has three quarters of the size of ball 0.
    for (int i = 0; i < count; ++i)
    {
        // Evenly round the ring, every other one a little bigger and a little turned.
        const float angle = 2.0f * Pi * (static_cast<float>(i) + 0.3f * static_cast<float>(i % 2)) /
                            static_cast<float>(count);
        engine::GameObject& ball = owner.CreateChild("Dust");
        ball.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Sphere, DustColor);
        ball.SetActive(false);
        m_Puffs.push_back(
            {ball, {std::cos(angle), 0.0f, std::sin(angle)}, size * (i % 2 == 0 ? 1.0f : 0.75f)});
    }
}

void BuildingArrival::Update()
{
    const LevelsSystem* levels = LevelsSystem::Instance();
    DestroyedObject* building = levels != nullptr ? levels->CurrentLevelInstance() : nullptr;
    if (building == nullptr)
    {
        m_Building = nullptr;
        return;
    }
    const glm::vec3 position = building->GetTransform().Position();
    // A newly met building only gives the starting position, so one that never moves raises no
    // dust.
    if (building != m_Building.Get())
    {
        m_Building = building;
        m_LastPosition = position;
        m_Moving = false;
        return;
    }
    const glm::vec3 step = position - m_LastPosition;
    m_LastPosition = position;
    if (glm::dot(step, step) > RestDistance * RestDistance)
    {
        m_Moving = true;
    }
    else if (m_Moving)
    {
        // Cleared so that one stop gives one arrival; moving off again arms the next.
        m_Moving = false;
        Arrive(position);
    }
}

void BuildingArrival::Arrive(glm::vec3 foot)
{
    ++m_Arrivals;
    engine::TweenManager& tweens = engine::Engine::Current().Tweens();
    // A burst still running would move the same balls and hide them in the middle of the new one.
    tweens.KillTweensOf(*this);
    GetTransform().SetPosition(foot);
    for (const Puff& puff : m_Puffs)
    {
        if (engine::GameObject* ball = puff.Object.Get())
        {
            ball->SetActive(true);
        }
    }
    StepPuffs(0.0f);
    tweens
        .Float(0.0f, 1.0f, PuffSeconds, engine::Callback<float>::Bind(this, &BuildingArrival::StepPuffs),
               this)
        .SetEase(engine::Ease::Linear)
        .OnComplete(engine::Callback<>::Bind(this, &BuildingArrival::HidePuffs));
}

// t from 0 to 1: the balls roll outward, slowing, and swell then shrink away.
void BuildingArrival::StepPuffs(float t)
{
    // Distance eases out: at t = 0.25 it is 0.4375 of the way from inner to outer radius. The
    // square root brings the largest size forward to that same moment, since sin(Pi * 0.5) = 1.
    const float out = t * (2.0f - t);
    const float distance = m_InnerRadius + (m_OuterRadius - m_InnerRadius) * out;
    const float swell = std::sin(Pi * std::sqrt(t));
    for (const Puff& puff : m_Puffs)
    {
        if (engine::GameObject* ball = puff.Object.Get())
        {
            const float size = puff.Size * swell;
            ball->GetTransform().SetLocalPosition(puff.Direction * distance +
                                                  glm::vec3(0.0f, 0.5f * size, 0.0f));
            ball->GetTransform().SetLocalScale(glm::vec3(size));
        }
    }
}

void BuildingArrival::HidePuffs()
{
    for (const Puff& puff : m_Puffs)
    {
        if (engine::GameObject* ball = puff.Object.Get())
        {
            ball->SetActive(false);
        }
    }
}

} // namespace game
