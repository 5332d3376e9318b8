#pragma once
// The things a Routine can await besides another Routine and a Tween.

#include "engine/routine/Routine.h"

#include <type_traits>
#include <utility>

namespace engine
{

namespace detail
{
void SuspendOnNextFrame(Routine::Handle waiter);
void SuspendOnGameTime(Routine::Handle waiter, double seconds);
void SuspendOnRealTime(Routine::Handle waiter, double seconds);
void SuspendOnCondition(Routine::Handle waiter, bool (*poll)(void*), void* state);
// Whether the waiter's routine was stopped, or a frame of it cut, while it ran:
// it ends at this suspension.
bool IsEnding(Routine::Handle waiter);
// Returns false (go on at once) when `other` has already ended.
bool SuspendOnRoutine(Routine::Handle waiter, RoutineHandle other);
} // namespace detail

struct WaitForNextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiter) const { detail::SuspendOnNextFrame(waiter); }
    void await_resume() const noexcept {}
};

// Resumes on the first frame whose game time is at least the start plus
// seconds; a NaN or negative wait resumes on the next frame.
struct WaitForSeconds
{
    double Seconds;
    explicit WaitForSeconds(double seconds) : Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiter) const { detail::SuspendOnGameTime(waiter, Seconds); }
    void await_resume() const noexcept {}
};

// The same in real time: ignores the time scale.
struct WaitForSecondsRealtime
{
    double Seconds;
    explicit WaitForSecondsRealtime(double seconds) : Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiter) const { detail::SuspendOnRealTime(waiter, Seconds); }
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds; otherwise checks it once a
// frame in the routine step. The condition lives in the routine's frame. A
// condition that stops its routine (or destroys what it runs for) ends it
// there: nothing after the wait runs.
template <class Condition>
struct WaitUntil
{
    Condition Check;
    explicit WaitUntil(Condition condition) : Check(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle waiter)
    {
        if (static_cast<bool>(Check()) && !detail::IsEnding(waiter))
        {
            return false; // holds already: go on at once
        }
        detail::SuspendOnCondition(
            waiter, [](void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->Check()); },
            this);
        return true;
    }
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere to end (or be stopped).
inline auto operator co_await(RoutineHandle other)
{
    struct Awaiter
    {
        RoutineHandle Other;
        bool await_ready() const noexcept { return Other.IsNull(); }
        bool await_suspend(Routine::Handle waiter) const { return detail::SuspendOnRoutine(waiter, Other); }
        void await_resume() const noexcept {}
    };
    return Awaiter{other};
}

} // namespace engine
