#pragma once
// Routine: a C++20 coroutine that the frame loop advances.
//
//   Routine Blink(...) { co_await WaitForSeconds(1); ... }
//   component.StartRoutine(Blink());
//
// A routine runs synchronously from StartRoutine to its first suspension. It can
// await: WaitForNextFrame, WaitForSeconds (game time), WaitForSecondsRealtime,
// WaitUntil(condition), a Tween (resumes when it completes or is killed),
// another Routine (runs it inline and resumes when it ends) or the
// RoutineHandle of a routine started elsewhere. Every wait resumes at the
// earliest on the next frame's routine step, never in the frame it began.
//
// A lambda that is a coroutine keeps its captures in the lambda object, not in
// the routine: keep the lambda alive while the routine runs (or pass what it
// needs as parameters, which are copied into the routine).
//
// A member routine of a component (or a routine whose first parameter is a
// component) belongs to that component wherever it runs: started on another
// component or awaited inline by another's routine, it ends when its own
// component is destroyed, and the awaiting routine goes on as after a stopped
// routine. Deactivating its object does not end it.
//
// Frames are pooled: after warm-up, creating a routine allocates nothing, and
// resuming never does.
//
// Hand-overs between frames (into a routine awaited inline, back to the one
// that awaited it) go through the scheduler's resume loop, a trampoline: the
// frame suspends and names the next one, which the loop resumes. So the stack
// never grows with the number of hand-overs, and the code needs no tail calls
// (WebAssembly without its tail-call extension runs it as is).

#include "engine/object/Object.h"
#include "engine/routine/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine
{

class RoutineScheduler;
struct RoutineRecord;

// Identifies a started routine; reads as finished once it ended or was stopped.
struct RoutineHandle
{
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;
    bool IsNull() const { return Index == 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

namespace detail
{
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size);
} // namespace detail

class [[nodiscard]] Routine
{
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type
    {
        RoutineRecord* Record = nullptr;       // the started routine this frame runs for
        coro::coroutine_handle<> Continuation; // the awaiting routine, when run inline
        ObjectId Self;                         // what a member routine belongs to
        Routine* Holder = nullptr;             // the Routine in the awaiting frame that owns this one
        std::uint32_t OwnerLink = 0;           // the scheduler's link from Self's component to this frame

        promise_type() = default;
        // The coroutine's arguments; for a member routine the first is `*this`
        // (g++ 12 passes it as D&&, so take its address and overload on that).
        template <class First, class... Rest>
        explicit promise_type(First&& first, Rest&&... /*rest*/) noexcept : Self(IdOf(std::addressof(first)))
        {
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) { detail::FreeRoutineFrame(frame, size); }

    private:
        static ObjectId IdOf(const Object* self) noexcept { return self->Id(); }
        static ObjectId IdOf(const volatile void* /*other*/) noexcept { return {}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(m_Handle); }

    // Awaiting a routine runs it inline, as part of the awaiting one.
    struct Awaiter
    {
        Routine* Awaited;
        bool await_ready() const noexcept { return !Awaited->m_Handle || Awaited->m_Handle.done(); }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && noexcept { return Awaiter{this}; }
    Awaiter operator co_await() & noexcept { return Awaiter{this}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Handle Release() { return std::exchange(m_Handle, {}); }
    void Reset()
    {
        if (m_Handle)
        {
            m_Handle.destroy();
            m_Handle = {};
        }
    }

    Handle m_Handle;
};

} // namespace engine
