#pragma once
// AnimatorController: the asset an Animator runs - states, parameters and the
// transitions between states. Shared by every animator that uses it.
//
//   auto controller = std::make_shared<AnimatorController>();
//   controller->AddParameter("Jump", AnimatorParameterType::Trigger);
//   controller->AddState("Walk", 1.0f, true, walkClip);       // the first state is the default
//   controller->AddState("Throw", 0.5f, false, throwClip);
//   controller->AddTransition("Walk", "Throw").When(AnimatorConditionMode::Trigger, "Jump");
//   controller->AddTransition("Throw", "Walk").AtExitTime(1.0f);
//   controller->AddAnyStateTransition("Fall").When(AnimatorConditionMode::Trigger, "Fall");

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorHash.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class AnimatorParameterType
{
    Float,
    Bool,
    Trigger,
};

enum class AnimatorConditionMode
{
    Greater, // float parameter > threshold
    Less,    // float parameter < threshold
    Equals,  // float parameter == threshold
    True,    // bool parameter is true
    False,   // bool parameter is false
    Trigger, // trigger is set; the transition consumes it
};

struct AnimatorParameter
{
    std::string Name;
    std::int32_t Hash = 0;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float DefaultFloat = 0.0f;
    bool DefaultBool = false;
};

struct AnimatorCondition
{
    AnimatorConditionMode Mode = AnimatorConditionMode::True;
    std::int32_t Parameter = 0;
    float Threshold = 0.0f;
};

struct AnimatorTransition
{
    static constexpr std::int32_t AnyState = 0;

    std::int32_t From = AnyState; // a state's hash, or AnyState
    std::int32_t To = 0;
    std::vector<AnimatorCondition> Conditions;
    // With an exit time the transition also waits for the source state's
    // normalized time to reach it (below 1: on every loop).
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    // Normalized time the destination starts from.
    float Offset = 0.0f;
    // Any-state transitions only: may it restart the state it would enter?
    bool CanTransitionToSelf = false;

    AnimatorTransition& When(AnimatorConditionMode mode, std::string_view parameter, float threshold = 0.0f)
    {
        Conditions.push_back({mode, AnimatorHash(parameter), threshold});
        return *this;
    }
    AnimatorTransition& AtExitTime(float normalizedTime)
    {
        HasExitTime = true;
        ExitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& ToSelf(bool allowed = true)
    {
        CanTransitionToSelf = allowed;
        return *this;
    }
};

struct AnimatorState
{
    std::string Name;
    std::int32_t Hash = 0;
    float Length = 1.0f; // seconds
    bool Loop = false;
    float Speed = 1.0f;
    // A float parameter that multiplies Speed, or 0 for none.
    std::int32_t SpeedParameter = 0;
    std::shared_ptr<IAnimationClip> Clip;
};

class AnimatorController
{
public:
    // Names are unique; adding one again replaces the earlier entry.
    AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type, float defaultFloat = 0.0f,
                                    bool defaultBool = false);
    AnimatorState& AddState(std::string name, float lengthSeconds, bool loop,
                            std::shared_ptr<IAnimationClip> clip = nullptr);
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    // The state an animator enters first: the first state added unless set.
    void SetDefaultState(std::string_view name) { m_DefaultState = AnimatorHash(name); }
    std::int32_t DefaultState() const { return m_DefaultState; }

    const AnimatorState* FindState(std::int32_t hash) const;
    const std::vector<AnimatorParameter>& Parameters() const { return m_Parameters; }
    // A deque: states keep their address as states are added, so animators may hold them.
    const std::deque<AnimatorState>& States() const { return m_States; }
    // Any-state transitions first, then the state's own, each in the order added.
    const std::vector<AnimatorTransition>& Transitions() const { return m_Transitions; }

private:
    std::vector<AnimatorParameter> m_Parameters;
    std::deque<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_Transitions;
    std::int32_t m_DefaultState = 0;
};

} // namespace engine
