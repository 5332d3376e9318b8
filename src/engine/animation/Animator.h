#pragma once
// Animator: runs an AnimatorController on its object. Parameters are set by
// hash (Animator::StringToHash, computed once) or by name; the state machine
// advances after the frame's updates, routines and tweens (the LateUpdate
// step), so it sees everything set during the frame, and poses the object
// through the current state's clip.
//
// One layer (0). A transition fires at most once per frame and consumes the
// triggers its conditions name. Triggers stay set until consumed or reset.

#include "engine/animation/AnimatorController.h"
#include "engine/event/Callback.h"
#include "engine/object/Component.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine
{

struct AnimatorStateInfo
{
    std::int32_t ShortNameHash = 0;
    // Grows past 1: the whole part counts the loops done.
    float NormalizedTime = 0.0f;
    float Length = 0.0f;
    bool Loop = false;
    bool IsName(std::string_view name) const { return AnimatorHash(name) == ShortNameHash; }
};

enum class AnimatorCullingMode : unsigned char
{
    AlwaysAnimate,        // poses are written every frame
    CullUpdateTransforms, // while nothing presents the scene, the state machine runs but poses are not
                          // written
};

class Animator : public Component
{
public:
    Animator() = default;
    // A copy (a clone of a template) is in the same state; it joins the
    // animator system when it is enabled.
    Animator(const Animator& other)
        : Component(other), m_Speed(other.m_Speed), m_CullingMode(other.m_CullingMode),
          m_Controller(other.m_Controller), m_Values(other.m_Values), m_StateHash(other.m_StateHash),
          m_SpeedValue(other.m_SpeedValue), m_State(other.m_State), m_NormalizedTime(other.m_NormalizedTime),
          m_StateHasExitTime(other.m_StateHasExitTime)
    {
    }
    Animator& operator=(const Animator&) = delete;
    explicit Animator(std::shared_ptr<const AnimatorController> controller)
    {
        SetController(std::move(controller));
    }

    static constexpr std::int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Resets the parameters to the controller's defaults and enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_Controller; }

    // Parameters the controller does not have are ignored.
    void SetFloat(std::int32_t id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetBool(std::int32_t id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(std::int32_t id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    float GetFloat(std::int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    bool GetBool(std::int32_t id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool IsTriggerSet(std::int32_t id) const;

    // Enters the state at once at this normalized time (restarting it if it is
    // the current one); the pose follows at the next evaluation. Only layer 0.
    void Play(std::int32_t stateHash, int layer = 0, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f)
    {
        Play(StringToHash(stateName), layer, normalizedTime);
    }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // Multiplies every state's speed.
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed)
    {
        m_Speed = speed;
        m_Coasting = false;
    }

    // Advances by `deltaSeconds` and poses the object; the engine calls it each frame.
    // One step: state time, transitions, then the pose (see SetCullingMode).
    void Evaluate(float deltaSeconds);

    AnimatorCullingMode CullingMode() const { return m_CullingMode; }
    void SetCullingMode(AnimatorCullingMode mode)
    {
        m_CullingMode = mode;
        m_Coasting = false;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue
    {
        std::int32_t Hash;
        AnimatorParameterType Type;
        float Float;
        bool Bool; // also a trigger's set flag
    };

    ParameterValue* FindValue(std::int32_t hash, AnimatorParameterType type);
    const ParameterValue* FindValue(std::int32_t hash, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void Enter(const AnimatorState& state, float normalizedTime);
    const AnimatorState* CurrentState() const;
    friend class AnimatorSystem;
    void Step(float deltaSeconds, bool presenting);
    // Whether the next step may pose the object anew or change the state:
    // false at rest (no state or no speed, or a clip that does not loop
    // held at its end, with no parameter changed and no exit time to wait for).
    bool MayMove() const;
    float StateSpeed(const AnimatorState& state) const;
    // Whether the next unseen step only adds to the state's time, at the rate
    // the last step found, and poses the object when it always animates: no
    // transition can fire (no parameter, speed, culling or state changed
    // since, no exit time to wait for). Then Coast is that step.
    bool Coasts() const { return m_Coasting; }
    // A parameter or the state changed: the next step checks the transitions.
    void Changed()
    {
        m_NeedsTransitionCheck = true;
        m_Coasting = false;
    }
    void Coast(float deltaSeconds)
    {
        m_NormalizedTime += deltaSeconds * m_CoastRate / m_CoastLength;
        if (m_CoastPoses)
        {
            Pose(*m_State);
        }
    }
    void Pose(const AnimatorState& state);
    const AnimatorState* TakeTransition(const AnimatorState& state, float before);

    float m_Speed = 1.0f;
    AnimatorCullingMode m_CullingMode = AnimatorCullingMode::CullUpdateTransforms;
    std::shared_ptr<const AnimatorController> m_Controller;
    std::vector<ParameterValue> m_Values;
    std::int32_t m_StateHash = 0;           // 0: none
    std::int32_t m_SpeedValue = -1;         // index in m_Values of the state's speed parameter
    const AnimatorState* m_State = nullptr; // the state of m_StateHash (controller states never move)
    float m_NormalizedTime = 0.0f;
    bool m_NeedsTransitionCheck = true; // a parameter or the state changed since the last check
    bool m_StateHasExitTime = false;    // the current state can leave on exit time
    // Left by the last step (see Coasts) and cleared by every change: no
    // transition to check next, whether an unseen step poses, and the
    // state's rate. The controller's states and transitions stay as they are
    // while animators run them (as m_StateHasExitTime and m_SpeedValue assume).
    bool m_Coasting = false;
    bool m_CoastPoses = false;
    float m_CoastRate = 0.0f;       // StateSpeed of the state
    float m_CoastLength = 1.0f;     // its length, at least 1e-6 s
    std::int32_t m_SystemSlot = -1; // place in the AnimatorSystem's list while enabled
};

} // namespace engine
