#include "game/crew/WorkerAnimation.h"

#include "engine/animation/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>
#include <cstdint>

namespace game::WorkerAnimation
{

namespace
{

constexpr float Pi = 3.14159265f;
constexpr glm::vec3 SideAxis{1.0f, 0.0f, 0.0f};
constexpr glm::quat Rest{1.0f, 0.0f, 0.0f, 0.0f};

glm::quat Swing(float radians)
{
    return glm::angleAxis(radians, SideAxis);
}

// Poses the model and its four limbs; a model without them is left alone.
void Pose(engine::GameObject& model, glm::vec3 modelPosition, glm::quat modelRotation, glm::quat legLeft,
          glm::quat legRight, glm::quat armLeft, glm::quat armRight)
{
    engine::Transform& transform = model.GetTransform();
    if (transform.ChildCount() < LimbCount)
    {
        return;
    }
    transform.SetLocalPosition(modelPosition);
    transform.SetLocalRotation(modelRotation);
    transform.GetChild(LegLeft).SetLocalRotation(legLeft);
    transform.GetChild(LegRight).SetLocalRotation(legRight);
    transform.GetChild(ArmLeft).SetLocalRotation(armLeft);
    transform.GetChild(ArmRight).SetLocalRotation(armRight);
}

// The walk cycle, tabulated once: a thousand walkers cost a lookup each, not
// trigonometry. Legs swing 35 degrees either way, arms 30 against them, and
// the body bobs on every step.
class WalkClip final : public engine::IAnimationClip
{
public:
    WalkClip()
    {
        for (int i = 0; i < Steps; ++i)
        {
            const float phase = 2.0f * Pi * static_cast<float>(i) / Steps;
            const float swing = std::sin(phase);
            m_Poses[static_cast<std::size_t>(i)] = {Swing(glm::radians(35.0f) * swing),
                                                    Swing(glm::radians(30.0f) * swing),
                                                    0.04f * std::abs(swing)};
        }
    }

    void Sample(engine::GameObject& root, float normalizedTime) override
    {
        const int index = static_cast<int>(normalizedTime * Steps);
        const PoseAt& pose =
            m_Poses[static_cast<std::size_t>(index < 0 ? 0 : (index >= Steps ? Steps - 1 : index))];
        Pose(root, {0.0f, pose.Bob, 0.0f}, Rest, pose.Leg, glm::conjugate(pose.Leg), glm::conjugate(pose.Arm),
             pose.Arm);
    }

private:
    static constexpr int Steps = 64;
    struct PoseAt
    {
        glm::quat Leg;
        glm::quat Arm;
        float Bob;
    };
    std::array<PoseAt, Steps> m_Poses{};
};

// Standing at rest, breathing: the body rises and settles once a cycle and
// the arms sway a little, so a crowd at the truck does not look frozen.
class IdleClip final : public engine::IAnimationClip
{
public:
    void Sample(engine::GameObject& root, float normalizedTime) override
    {
        // Each figure breathes in its own phase (from its object's id), so a crowd is not in step.
        const float phase = static_cast<float>(root.Id().Index % 16u) / 16.0f;
        const float breath = std::sin(2.0f * Pi * (normalizedTime + phase));
        const glm::quat sway = Swing(glm::radians(4.0f) * breath);
        Pose(root, {0.0f, 0.012f * (breath + 1.0f), 0.0f}, Rest, Rest, Rest, sway, glm::conjugate(sway));
    }
};

// Both arms up over the head and down again, with a hop at the top.
class ThrowClip final : public engine::IAnimationClip
{
public:
    void Sample(engine::GameObject& root, float normalizedTime) override
    {
        const float arc = std::sin(Pi * normalizedTime);
        const glm::quat arms = Swing(-glm::radians(150.0f) * arc); // negative: forward and up
        Pose(root, {0.0f, 0.15f * arc, 0.0f}, Rest, Rest, Rest, arms, arms);
    }
};

// Tips over backwards onto the ground, arms flung up; holds the last pose.
class FallClip final : public engine::IAnimationClip
{
public:
    void Sample(engine::GameObject& root, float normalizedTime) override
    {
        const float t = normalizedTime * (2.0f - normalizedTime); // out-quad
        const glm::quat arms = Swing(-glm::radians(160.0f) * t);
        Pose(root, {0.0f, 0.12f * t, -0.1f * t}, Swing(-glm::radians(85.0f) * t), Rest, Rest, arms, arms);
    }
};

std::shared_ptr<const engine::AnimatorController> Build()
{
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Speed", engine::AnimatorParameterType::Float, 1.0f);
    controller->AddParameter("Jump", engine::AnimatorParameterType::Trigger);
    controller->AddParameter("Fall", engine::AnimatorParameterType::Trigger);

    controller->AddState("Idle", IdleSeconds, true, std::make_shared<IdleClip>());
    engine::AnimatorState& walk =
        controller->AddState("Walk", WalkCycleSeconds, true, std::make_shared<WalkClip>());
    walk.SpeedParameter = engine::AnimatorHash("Speed");
    controller->AddState("Throw", ThrowSeconds, false, std::make_shared<ThrowClip>());
    controller->AddState("Fall", FallSeconds, false, std::make_shared<FallClip>());
    controller->SetDefaultState("Idle");

    controller->AddAnyStateTransition("Fall").When(engine::AnimatorConditionMode::Trigger, "Fall");
    controller->AddAnyStateTransition("Throw").When(engine::AnimatorConditionMode::Trigger, "Jump").ToSelf();
    controller->AddTransition("Throw", "Idle").AtExitTime(1.0f);
    return controller;
}

} // namespace

std::shared_ptr<const engine::AnimatorController> Controller()
{
    static const std::shared_ptr<const engine::AnimatorController> Shared = Build();
    return Shared;
}

} // namespace game::WorkerAnimation
