#pragma once
// Tween: a cheap handle to a running tween. Every setter returns the handle so
// calls chain; on a tween that has ended they do nothing.
//
//   co_await engine.Tweens().Move(worker, gate, 0.75f).SetEase(Ease::Linear);
//
// Awaiting a tween in a routine resumes when it completes or is killed.

#include "engine/event/Callback.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"

#include <cstdint>

namespace engine
{

class TweenManager;

struct TweenId
{
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;
    bool IsNull() const { return Index == 0; }
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

enum class LoopType : unsigned char
{
    Restart, // each loop starts again from the start value
    Yoyo,    // each loop runs back the other way
};

class Tween
{
public:
    Tween() = default;
    Tween(TweenManager* manager, TweenId id) : m_Manager(manager), m_Id(id) {}

    Tween& SetEase(Ease ease);
    // Real time ignores the time scale; game time (the default) stops while it is 0.
    Tween& SetRealTime(bool realTime = true);
    Tween& SetDelay(float seconds);
    // loops < 0 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The one completion action; setting it replaces the previous one.
    Tween& OnComplete(Action action);

    // Stops the tween where it is; with complete, jumps to the end value and
    // runs the completion action first.
    void Kill(bool complete = false);
    bool IsActive() const;

    TweenId Id() const { return m_Id; }
    TweenManager* Manager() const { return m_Manager; }

private:
    TweenManager* m_Manager = nullptr;
    TweenId m_Id;
};

namespace detail
{
void SuspendOnTween(Routine::Handle waiter, TweenId tween);
}

inline auto operator co_await(Tween tween)
{
    struct Awaiter
    {
        Tween Awaited;
        bool await_ready() const { return !Awaited.IsActive(); }
        void await_suspend(Routine::Handle waiter) const { detail::SuspendOnTween(waiter, Awaited.Id()); }
        void await_resume() const noexcept {}
    };
    return Awaiter{tween};
}

} // namespace engine
