#pragma once
// Owns and steps every tween and delayed call.
//
// - Tweens are pooled: after warm-up, creating, completing and killing them
//   allocates nothing (path point buffers are pooled too).
// - A tween reads its start value on its first step, which is in the frame
//   after the one that created it.
// - Each target heads an intrusive list of its tweens, so KillTweensOf costs
//   the number of that target's tweens, never the number of all tweens.
// - A tween whose target was destroyed stops without completing; an object
//   that goes kills the tweens that target it (even ones made by its own
//   OnDestroy), so no tween outlives its target.
// - Game code that a tween calls (property getters and setters, per-step
//   callbacks, completion actions) may make, kill or complete any tween,
//   itself included.

#include "engine/core/StableVector.h"
#include "engine/event/Callback.h"
#include "engine/object/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenKind.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine
{

class Time;
class Random;
class GameObject;

// Access to a property of a target, for tweens of things the engine core does
// not know (UI alpha, anchored positions). Captureless functions.
using PropertyGetter = glm::vec3 (*)(Object& target);
using PropertySetter = void (*)(Object& target, glm::vec3 value);

class TweenManager
{
public:
    TweenManager(const Time& time, Random& random);
    // Kills what is left; objects' tween lists then point nowhere.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    Tween Move(GameObject& target, glm::vec3 to, float duration);
    Tween MoveX(GameObject& target, float x, float duration);
    Tween LocalMove(GameObject& target, glm::vec3 to, float duration);
    Tween Path(GameObject& target, std::span<const glm::vec3> points, float duration);
    Tween Rotate(GameObject& target, glm::quat to, float duration);
    Tween LocalRotate(GameObject& target, glm::quat to, float duration);
    Tween Scale(GameObject& target, glm::vec3 to, float duration);
    Tween ShakePosition(GameObject& target, float duration, glm::vec3 strength, int vibrato = 10,
                        bool fadeOut = true);
    Tween ShakeRotation(GameObject& target, float duration, glm::vec3 strength, int vibrato = 10,
                        bool fadeOut = true);
    Tween Property(Object& target, PropertyGetter get, PropertySetter set, glm::vec3 to, float duration);
    Tween ShakeProperty(Object& target, PropertyGetter get, PropertySetter set, float duration,
                        glm::vec3 strength, int vibrato = 10, bool fadeOut = true);
    // Float from `from` to `to`, each step handed to onStep. The target (optional)
    // only serves KillTweensOf.
    Tween Float(float from, float to, float duration, Callback<float> onStep, Object* target = nullptr);
    Tween DelayedCall(float delay, Action action, bool realTime = false, Object* target = nullptr);

    // Kills every tween of the target without completing it.
    void KillTweensOf(const Object& target);
    void KillAll();

    // Inline: waiting routines ask it every frame.
    bool IsActive(TweenId id) const { return Find(id) != nullptr; }
    std::size_t ActiveCount() const { return m_ActiveCount; }

    // Real seconds from now until a tween changes something: 0 when one moves
    // on the next step; else the earliest end of a delay or a delayed call;
    // infinity with none (game-time ones never while the time scale is 0).
    double SecondsUntilChange() const;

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
    // What the step reads of every tween, kept small and together so that a
    // step runs through memory in order.
    struct Hot
    {
        std::uint64_t CreatedFrame = 0;
        ObjectId Target;
        float Elapsed = 0;
        float Duration = 0;
        float InverseDuration = 0; // 1 / Duration: a step multiplies
        float Delay = 0;
        std::uint32_t Generation = 1;
        int Loops = 0; // further loops after this one; < 0 forever
        TweenKind Kind = TweenKind::Delay;
        Ease EaseType = DefaultEase;
        LoopType Loop = LoopType::Restart;
        bool Active = false;
        bool RealTime = false;
        bool Started = false;
        bool HasTarget = false;
        bool InStep = false;        // its per-step callback is running
        bool FreeAfterStep = false; // it ended during that call
        glm::vec3 From{0.0f};
        glm::vec3 To{0.0f};
        glm::quat FromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat ToRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float Angle = 0;        // rotations: the angle between the two, read at the start; 0 blends linearly
        float InverseSine = 0;  // 1 / sin(Angle)
        std::uint32_t Path = 0; // paths: 1 + the index of its buffer in m_Paths; 0: none
    };
    // What only some kinds, the start, the end and the per-target list read.
    struct Cold
    {
        PropertyGetter Get = nullptr;
        PropertySetter Set = nullptr;
        Action OnComplete;
        std::uint32_t Seed = 0;
        int Vibrato = 10;
        bool FadeOut = true;
        // The target whose list this tween is on. Valid while it is: an object
        // that goes takes its tweens off first, even one whose handle already
        // reads null (destroyed, memory not yet freed).
        Object* ListOwner = nullptr;
        std::uint32_t PrevOfTarget = 0;
        std::uint32_t NextOfTarget = 0;
        std::uint32_t NextFree = 0;
    };
    // A path's points, pooled apart from the tweens: a path tween takes the
    // buffer the last ended one gave back, so after warm-up it allocates nothing.
    struct PathPoint
    {
        glm::vec3 Position{0.0f};
        float Length = 0; // along the path from its start
    };
    struct PathBuffer
    {
        std::vector<PathPoint> Points;
        std::uint32_t Segment = 0;
        std::uint32_t NextFree = 0;
    };

    Tween Create(TweenKind kind, Object* target, float duration);
    // A shake around the start value: linear, a seed for its directions.
    Tween CreateShake(TweenKind kind, Object& target, float duration, glm::vec3 strength, int vibrato,
                      bool fadeOut);
    Hot* Find(TweenId id)
    {
        if (id.Index == 0 || id.Index >= m_Hot.size())
        {
            return nullptr;
        }
        Hot& hot = m_Hot[id.Index];
        return hot.Active && hot.Generation == id.Generation ? &hot : nullptr;
    }
    const Hot* Find(TweenId id) const { return const_cast<TweenManager*>(this)->Find(id); }
    // Reads the start value; false when the read (a property getter) ended the tween.
    bool Begin(TweenId id, Object* target);
    template <class Call>
    void CallOut(std::uint32_t index, Call call);
    bool PassLoopEnds(Hot& hot);
    // Applies eased progress e.
    void Apply(std::uint32_t index, float e, bool atEnd, Object* target);
    glm::vec3 ShakeOffset(const Hot& hot, const Cold& cold, float t) const;
    void Finish(std::uint32_t index, bool runCompletion);
    void LinkTarget(std::uint32_t index, Object& target);
    void UnlinkTarget(std::uint32_t index);
    std::uint32_t AcquirePath();
    void ReleasePath(std::uint32_t path);
    void PrefetchTarget(TweenId id) const;
    Callback<float>& OnStepOf(std::uint32_t index) { return m_OnSteps[index]; }
    // Puts an ended slot back on the free list.
    void Free(std::uint32_t index);

    const Time& m_Time;
    Random& m_Random;
    std::vector<Hot> m_Hot;   // slot 0 unused: the null handle
    std::vector<Cold> m_Cold; // the same slots
    // The float tweens' per-step callbacks, by slot, where they never move, so
    // that one stays where it is while its call makes tweens.
    StableVector<Callback<float>, 8> m_OnSteps;
    std::uint32_t m_FreeHead = 0;
    std::vector<PathBuffer> m_Paths;
    std::uint32_t m_FreePath = 0;
    std::vector<TweenId> m_Active; // in creation order; finished entries are dropped after the step
    std::size_t m_ActiveCount = 0;
};

} // namespace engine
