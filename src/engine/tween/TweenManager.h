#pragma once
// Owns and steps every tween and delayed call.
//
// - Tweens are pooled: after warm-up, creating, completing and killing them
//   allocates nothing (a path tween keeps its point buffer for the next one).
// - A tween reads its start value on its first step, which is in the frame
//   after the one that created it.
// - Each target heads an intrusive list of its tweens, so KillTweensOf costs
//   the number of that target's tweens, never the number of all tweens.
// - A tween whose target was destroyed stops without completing.

#include "engine/event/Callback.h"
#include "engine/object/Object.h"
#include "engine/tween/Tween.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

class Time;
class Random;
class GameObject;

enum class TweenKind : unsigned char
{
    Move,          // world position
    MoveX,         // world position along x only
    LocalMove,     // local position
    Path,          // world position through points at constant speed
    Rotate,        // world rotation, the shortest way
    LocalRotate,   // local rotation, the shortest way
    Scale,         // local scale
    ShakePosition, // local position around its start
    ShakeRotation, // local rotation around its start (degrees)
    Property,      // a 3-vector property reached through a getter and a setter
    ShakeProperty, // the same, shaken around its start
    Float,         // a float handed to a per-step callback
    Delay,         // nothing but time: a delayed call
};

// Access to a property of a target, for tweens of things the engine core does
// not know (UI alpha, anchored positions). Captureless functions.
using PropertyGetter = glm::vec3 (*)(Object& target);
using PropertySetter = void (*)(Object& target, glm::vec3 value);

class TweenManager
{
public:
    TweenManager(const Time& time, Random& random);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    Tween Move(GameObject& target, glm::vec3 to, float duration);
    Tween MoveX(GameObject& target, float x, float duration);
    Tween LocalMove(GameObject& target, glm::vec3 to, float duration);
    Tween Path(GameObject& target, std::span<const glm::vec3> points, float duration);
    Tween Rotate(GameObject& target, glm::quat to, float duration);
    Tween LocalRotate(GameObject& target, glm::quat to, float duration);
    Tween Scale(GameObject& target, glm::vec3 to, float duration);
    Tween ShakePosition(GameObject& target, float duration, glm::vec3 strength, int vibrato = 10, bool fadeOut = true);
    Tween ShakeRotation(GameObject& target, float duration, glm::vec3 strength, int vibrato = 10, bool fadeOut = true);
    Tween Property(Object& target, PropertyGetter get, PropertySetter set, glm::vec3 to, float duration);
    Tween ShakeProperty(Object& target, PropertyGetter get, PropertySetter set, float duration, glm::vec3 strength,
                        int vibrato = 10, bool fadeOut = true);
    // Float from `from` to `to`, each step handed to onStep. The target (optional)
    // only serves KillTweensOf.
    Tween Float(float from, float to, float duration, Callback<float> onStep, Object* target = nullptr);
    Tween DelayedCall(float delay, Action action, bool realTime = false, Object* target = nullptr);

    // Kills every tween of the target without completing it.
    void KillTweensOf(const Object& target);
    void KillAll();

    bool IsActive(TweenId id) const;
    std::size_t ActiveCount() const { return m_ActiveCount; }

    // The frame's tween step (game-time tweens by the scaled delta, real-time
    // ones by the real delta).
    void Step();

    // Used by Tween's setters.
    void SetEase(TweenId id, Ease ease);
    void SetRealTime(TweenId id, bool realTime);
    void SetDelay(TweenId id, float seconds);
    void SetLoops(TweenId id, int loops, LoopType type);
    void SetOnComplete(TweenId id, Action action);
    void Kill(TweenId id, bool complete);

private:
    struct Data
    {
        float Elapsed = 0;
        float Duration = 0;
        float Delay = 0;
        std::uint32_t Generation = 1;
        TweenKind Kind = TweenKind::Delay;
        Ease EaseType = DefaultEase;
        bool Active = false;
        bool RealTime = false;
        bool Started = false;
        LoopType Loop = LoopType::Restart;
        int Loops = 0; // further loops after this one; < 0 forever
        std::uint64_t CreatedFrame = 0;
        ObjectId Target;
        bool HasTarget = false;
        glm::vec3 From{0.0f};
        glm::vec3 To{0.0f};
        glm::quat FromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat ToRotation{1.0f, 0.0f, 0.0f, 0.0f};
        PropertyGetter Get = nullptr;
        PropertySetter Set = nullptr;
        Callback<float> OnStep;
        Action OnComplete;
        std::vector<glm::vec3> Points;
        std::vector<float> Lengths; // cumulative length at each point
        std::uint32_t Segment = 0;
        std::uint32_t Seed = 0;
        int Vibrato = 10;
        bool FadeOut = true;
        std::uint32_t PrevOfTarget = 0;
        std::uint32_t NextOfTarget = 0;
        std::uint32_t NextFree = 0;
    };

    Tween Create(TweenKind kind, Object* target, float duration);
    Data* Find(TweenId id);
    const Data* Find(TweenId id) const;
    void Begin(Data& data, Object* target);
    // Applies eased progress e; returns false when the target is gone.
    bool Apply(Data& data, float e, bool atEnd, Object* target);
    glm::vec3 ShakeOffset(const Data& data, float t) const;
    void Finish(std::uint32_t index, bool runCompletion);
    void LinkTarget(std::uint32_t index, Object& target);
    void UnlinkTarget(std::uint32_t index);

    const Time& m_Time;
    Random& m_Random;
    std::vector<Data> m_Tweens; // slot 0 unused: the null handle
    std::uint32_t m_FreeHead = 0;
    std::vector<TweenId> m_Active; // in creation order; finished entries are dropped after the step
    std::size_t m_ActiveCount = 0;
};

} // namespace engine
