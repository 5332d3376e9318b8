/*
 * Advances a state machine over the states and transitions of a shared controller, and poses the
 * object by sampling the current state's clip. Each animator keeps its own parameter values, state
 * and time. Setters only store a value and mark a change; the next step adds time, then tries
 * transitions, then poses. A system lists the enabled animators and steps them once per frame in
 * the LateUpdate phase. After an unseen step with no transition to wait for, an animator coasts,
 * only adding time, so whatever alters its state, speed, parameters or culling must clear that
 * flag.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine
{

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_Controller = std::move(controller);
    // Values and state go before the null check, so an animator left without a controller keeps no
    // pointer into the old one.
    m_Values.clear();
    m_StateHash = 0;
    m_State = nullptr;
    m_Coasting = false;
    m_NormalizedTime = 0.0f;
    if (!m_Controller)
    {
        return;
    }
    for (const auto& parameter : m_Controller->Parameters())
    {
        // A trigger starts unset whatever its default says; only a Bool takes DefaultBool.
        m_Values.push_back({parameter.Hash, parameter.Type, parameter.DefaultFloat,
                            parameter.Type == AnimatorParameterType::Bool && parameter.DefaultBool});
    }
    // Runs after the values are filled, because Enter looks up the speed parameter's index among
    // them. If the default state is not found, there is no current state and Step does nothing.
    if (const AnimatorState* state = m_Controller->FindState(m_Controller->DefaultState()))
    {
        Enter(*state, 0.0f);
    }
}

// The first value with this hash decides: if its type differs, the result is null, so setters
// ignore the call and getters return 0 or false.
Animator::ParameterValue* Animator::FindValue(std::int32_t hash, AnimatorParameterType type)
{
    for (auto& value : m_Values)
    {
        if (value.Hash == hash)
        {
            return value.Type == type ? &value : nullptr;
        }
    }
    return nullptr;
}

const Animator::ParameterValue* Animator::FindValue(std::int32_t hash, AnimatorParameterType type) const
{
    return const_cast<Animator*>(this)->FindValue(hash, type);
}

void Animator::SetFloat(std::int32_t id, float value)
{
    if (ParameterValue* parameter = FindValue(id, AnimatorParameterType::Float))
    {
        parameter->Float = value;
        // Marks a change even when the value is the same. This also ends coasting, whose stored
        // rate may depend on this parameter.
        Changed();
    }
}

void Animator::SetBool(std::int32_t id, bool value)
{
    if (ParameterValue* parameter = FindValue(id, AnimatorParameterType::Bool))
    {
        parameter->Bool = value;
        Changed();
    }
}

void Animator::SetTrigger(std::int32_t id)
{
    if (ParameterValue* parameter = FindValue(id, AnimatorParameterType::Trigger))
    {
        parameter->Bool = true;
        Changed();
    }
}

void Animator::ResetTrigger(std::int32_t id)
{
    if (ParameterValue* parameter = FindValue(id, AnimatorParameterType::Trigger))
    {
        parameter->Bool = false;
        Changed();
    }
}

float Animator::GetFloat(std::int32_t id) const
{
    const ParameterValue* parameter = FindValue(id, AnimatorParameterType::Float);
    return parameter != nullptr ? parameter->Float : 0.0f;
}

bool Animator::GetBool(std::int32_t id) const
{
    const ParameterValue* parameter = FindValue(id, AnimatorParameterType::Bool);
    return parameter != nullptr && parameter->Bool;
}

bool Animator::IsTriggerSet(std::int32_t id) const
{
    const ParameterValue* parameter = FindValue(id, AnimatorParameterType::Trigger);
    return parameter != nullptr && parameter->Bool;
}

void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime)
{
    if (layer != 0 || !m_Controller)
    {
        return;
    }
    const AnimatorState* state = m_Controller->FindState(stateHash);
    if (state == nullptr)
    {
        Log::Error("animator on '" + GetGameObject().Name() + "': no state with hash " +
                   std::to_string(stateHash));
        return;
    }
    // A NaN or infinite start would stay in the time through every later addition, so it becomes
    // 0.
    Enter(*state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    AnimatorStateInfo info;
    const AnimatorState* state = CurrentState();
    if (layer == 0 && state != nullptr)
    {
        info.ShortNameHash = state->Hash;
        info.NormalizedTime = m_NormalizedTime;
        info.Length = state->Length;
        info.Loop = state->Loop;
    }
    return info;
}

// Makes the state current and caches what depends on it: the index of its speed parameter and
// whether an exit time can end it. Both stay valid only while m_Values keeps its order and the
// controller its transitions.
void Animator::Enter(const AnimatorState& state, float normalizedTime)
{
    m_StateHash = state.Hash;
    m_State = &state;
    m_SpeedValue = -1;
    for (std::size_t i = 0; i < m_Values.size(); ++i)
    {
        if (m_Values[i].Hash == state.SpeedParameter && m_Values[i].Type == AnimatorParameterType::Float)
        {
            m_SpeedValue = static_cast<std::int32_t>(i);
        }
    }
    m_NormalizedTime = normalizedTime;
    // The new state's own transitions still have to be tried, which the next step does.
    Changed();
    m_StateHasExitTime = false;
    for (const auto& transition : m_Controller->Transitions())
    {
        if (transition.HasExitTime &&
            (transition.From == state.Hash || transition.From == AnimatorTransition::AnyState))
        {
            m_StateHasExitTime = true;
        }
    }
}

const AnimatorState* Animator::CurrentState() const
{
    return m_Controller ? m_State : nullptr;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    // An empty list holds, which lets a transition fire on its exit time alone.
    for (const auto& condition : transition.Conditions)
    {
        bool holds = false;
        switch (condition.Mode)
        {
        case AnimatorConditionMode::Greater:
            holds = GetFloat(condition.Parameter) > condition.Threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = GetFloat(condition.Parameter) < condition.Threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = GetFloat(condition.Parameter) == condition.Threshold;
            break;
        case AnimatorConditionMode::True:
            holds = GetBool(condition.Parameter);
            break;
        case AnimatorConditionMode::False:
            // GetBool also returns false for a parameter that does not exist, so the lookup keeps
            // a missing one from counting as False.
            holds = FindValue(condition.Parameter, AnimatorParameterType::Bool) != nullptr &&
                    !GetBool(condition.Parameter);
            break;
        case AnimatorConditionMode::Trigger:
            holds = IsTriggerSet(condition.Parameter);
            break;
        }
        if (!holds)
        {
            return false;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition)
{
    for (const auto& condition : transition.Conditions)
    {
        if (condition.Mode == AnimatorConditionMode::Trigger)
        {
            ResetTrigger(condition.Parameter);
        }
    }
}

namespace
{
// Did the step from `before` to `after` reach the exit time (on any loop when it is below 1)?
bool ReachedExitTime(float exitTime, float before, float after)
{
    if (exitTime >= 1.0f)
    {
        // Counted over the whole stay, so it is passed once: 2.5 fires in the step that goes from
        // 2.4 to 2.6. The strict test on `before` keeps a step that landed exactly on the mark
        // from firing again on the next.
        return before < exitTime && after >= exitTime;
    }
    // With exit time 0.8, a step from 0.7 to 1.1 gives loop 1 and mark 1.8. That mark is not
    // reached, but the previous one, 0.8, lies between the two times, so the step counts.
    const float loop = std::floor(after);
    const float mark = loop + exitTime;
    // The mark of this loop, or of the previous one when the step crossed a loop boundary.
    return (before < mark && after >= mark) || (before < mark - 1.0f && after >= mark - 1.0f);
}
} // namespace

void Animator::Evaluate(float deltaSeconds)
{
    const Engine* engine = Engine::TryCurrent();
    // Without a current engine this counts as unseen, so only AlwaysAnimate writes a pose.
    Step(deltaSeconds, engine != nullptr && engine->IsPresenting());
}

float Animator::StateSpeed(const AnimatorState& state) const
{
    float speed = m_Speed * state.Speed;
    if (state.SpeedParameter != 0)
    {
        // A state that names a speed parameter the controller lacks as a Float stands still.
        speed *= m_SpeedValue >= 0 ? m_Values[static_cast<std::size_t>(m_SpeedValue)].Float : 0.0f;
    }
    return speed;
}

bool Animator::MayMove() const
{
    const AnimatorState* state = CurrentState();
    if (state == nullptr)
    {
        return false;
    }
    if (m_NeedsTransitionCheck)
    {
        return true;
    }
    if (StateSpeed(*state) == 0.0f)
    {
        return false;
    }
    // An exit time needs further frames even without a clip, since the time must still reach its
    // mark.
    return m_StateHasExitTime || (state->Clip && (state->Loop || m_NormalizedTime < 1.0f));
}

void Animator::Pose(const AnimatorState& state)
{
    // A looping state wraps, so 2.25 samples at 0.25; any other is held at its ends, so 1.3
    // samples at 1. Callers make sure that the state has a clip.
    const float t = state.Loop ? m_NormalizedTime - std::floor(m_NormalizedTime)
                               : std::min(std::max(m_NormalizedTime, 0.0f), 1.0f);
    state.Clip->Sample(GetGameObject(), t);
}

// Inline in both passes of the system: called for every animator every frame.
[[gnu::always_inline]] inline void Animator::Step(float deltaSeconds, bool presenting)
{
    const AnimatorState* state = CurrentState();
    if (state == nullptr)
    {
        return;
    }
    const float speed = StateSpeed(*state);
    const float before = m_NormalizedTime;
    // The floor keeps a state of zero length from dividing by zero.
    const float length = state->Length > 1e-6f ? state->Length : 1e-6f;
    // At speed 2, 0.1 s in a state 0.5 s long adds 0.4.
    m_NormalizedTime += deltaSeconds * speed / length;

    // Conditions read only parameters: while none changed and no exit time can
    // come due, the answer is the one of the last frame (no transition).
    if (m_NeedsTransitionCheck || m_StateHasExitTime)
    {
        // Cleared before the transitions are tried, because Enter sets it again for the state it
        // moves to; clearing it afterwards would lose that check.
        m_NeedsTransitionCheck = false;
        state = TakeTransition(*state, before);
    }

    // Comes after the transition, so a state entered in this step is posed at its offset in the
    // same frame.
    if (state->Clip && (presenting || m_CullingMode == AnimatorCullingMode::AlwaysAnimate))
    {
        Pose(*state);
    }

    // What the next unseen step needs when it can only add to the time; the
    // pose may have changed the animator (its controller, its state). A window
    // steps every animator in full.
    state = CurrentState();
    m_Coasting = !presenting && state != nullptr && !m_NeedsTransitionCheck && !m_StateHasExitTime;
    if (m_Coasting)
    {
        m_CoastPoses = state->Clip && m_CullingMode == AnimatorCullingMode::AlwaysAnimate;
        m_CoastRate = StateSpeed(*state);
        m_CoastLength = state->Length > 1e-6f ? state->Length : 1e-6f;
    }
}

// The first transition out of the state that fires, taken; the state the animator is then in.
const AnimatorState* Animator::TakeTransition(const AnimatorState& state, float before)
{
    // The controller's order is the priority: the first transition that passes every test wins and
    // ends the search, so one step changes state at most once.
    for (const auto& transition : m_Controller->Transitions())
    {
        const bool fromHere = transition.From == state.Hash;
        if (transition.From != AnimatorTransition::AnyState && !fromHere)
        {
            continue;
        }
        // Without this, an any-state transition whose condition stays true would restart its own
        // target on every check.
        if (transition.From == AnimatorTransition::AnyState && transition.To == state.Hash &&
            !transition.CanTransitionToSelf)
        {
            continue;
        }
        if (transition.HasExitTime && !ReachedExitTime(transition.ExitTime, before, m_NormalizedTime))
        {
            continue;
        }
        if (!transition.HasExitTime && transition.Conditions.empty())
        {
            continue; // a transition needs something to wait for
        }
        if (!ConditionsHold(transition))
        {
            continue;
        }
        const AnimatorState* target = m_Controller->FindState(transition.To);
        if (target == nullptr)
        {
            continue;
        }
        // Triggers are spent only once the target is known, so a transition that is passed over
        // leaves them set for others.
        ConsumeTriggers(transition);
        Enter(*target, transition.Offset);
        return target;
    }
    return &state;
}

void Animator::OnEnable()
{
    Engine::Current().GetSystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable()
{
    Engine::Current().GetSystem<AnimatorSystem>().Remove(*this);
}

// ---- AnimatorSystem -------------------------------------------------------------

AnimatorSystem::AnimatorSystem(Engine& engine) : m_Engine(engine)
{
    // The hook holds this pointer, so the system must stay at the same address while the engine
    // can call it.
    engine.AddFrameHook(FramePhase::LateUpdate, Action([this] { EvaluateAll(); }));
}

void AnimatorSystem::Add(Animator& animator)
{
    // A second entry would step the animator twice per frame.
    if (animator.m_SystemSlot >= 0)
    {
        return;
    }
    animator.m_SystemSlot = static_cast<std::int32_t>(m_Live.size());
    m_Live.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator)
{
    if (animator.m_SystemSlot < 0)
    {
        return;
    }
    // Leaves a hole instead of erasing, since a clip may disable animators while EvaluateAll runs;
    // the other slots and the loop's index stay right.
    m_Live[static_cast<std::size_t>(animator.m_SystemSlot)] = nullptr;
    animator.m_SystemSlot = -1;
    m_HasHoles = true;
}

// Out of line: the unseen pass stays a tight loop round the coasting animators.
[[gnu::noinline]] void AnimatorSystem::StepUnseen(Animator& animator, float delta)
{
    animator.Step(delta, false);
}

void AnimatorSystem::EvaluateAll()
{
    const auto delta = static_cast<float>(m_Engine.GetTime().DeltaTime());
    const bool presenting = m_Engine.IsPresenting();
    const std::size_t count = m_Live.size(); // enabled during this pass: from the next frame
    bool moving = false;
    if (presenting)
    {
        // Goes by index because an animator enabled during a step is appended, and that may
        // reallocate the list.
        for (std::size_t i = 0; i < count; ++i)
        {
            if (Animator* animator = m_Live[i])
            {
                animator->Step(delta, true);
                moving = moving || animator->MayMove(); // only a window asks
            }
        }
    }
    else
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            if (Animator* animator = m_Live[i])
            {
                if (animator->Coasts())
                {
                    animator->Coast(delta); // the step, less what cannot change
                    continue;
                }
                StepUnseen(*animator, delta);
            }
        }
    }
    if (moving || m_Live.size() > count) // one enabled during the pass steps next frame
    {
        m_Engine.RequestFrame(); // an animation runs on: the poses move next frame
    }
    if (!m_HasHoles)
    {
        return;
    }
    // Closes the holes in place and in order: with A, null, C, the last moves from slot 2 to 1.
    // Writing never overtakes reading, and each slot must be updated, or a later Remove would
    // clear another animator's entry.
    std::size_t kept = 0;
    for (Animator* animator : m_Live)
    {
        if (animator != nullptr)
        {
            animator->m_SystemSlot = static_cast<std::int32_t>(kept);
            m_Live[kept++] = animator;
        }
    }
    m_Live.resize(kept);
    m_HasHoles = false;
}

} // namespace engine
