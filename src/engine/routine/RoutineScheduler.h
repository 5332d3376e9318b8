#pragma once
// Owns every started routine and resumes them in the frame's routine step.
//
// A started routine is a record: the outermost coroutine frame, the innermost
// one to resume (routines awaited inline nest), what it waits for and its owner
// component. Records are pooled and kept in start order, so resumption order
// is deterministic. Stopping a routine that is running right now (it stops
// itself or its owner, also from a WaitUntil condition) takes effect when it
// next suspends (or a routine it awaits inline ends), never mid-step.
//
// A frame of a member routine that runs for another component's routine (see
// Routine.h) has an owner link: a pooled record on its own component's list
// that names the frame and the routine it runs for. A routine's links form a
// stack, innermost first. When that component is destroyed the frame is cut:
// destroyed with what it awaits, and the routine resumes where it awaited it.

#include "engine/core/StableVector.h"
#include "engine/object/Object.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <vector>

namespace engine
{

class Time;
class TweenManager;

namespace detail
{
bool IsEnding(Routine::Handle waiter);
}

enum class RoutineWait : std::uint8_t
{
    None,
    NextFrame,
    GameTime,
    RealTime,
    Condition,
    Tween,
    Routine,
};

struct RoutineRecord
{
    RoutineScheduler* Scheduler = nullptr;
    Routine::Handle Top;
    coro::coroutine_handle<> Current;
    ObjectId Owner;
    std::uint32_t Index = 0; // this record's slot
    std::uint32_t Generation = 1;
    std::uint32_t NextFree = 0;
    // Per-owner list, so stopping an owner's routines needs no search.
    std::uint32_t* OwnerHead = nullptr;
    std::uint32_t PrevOfOwner = 0;
    std::uint32_t NextOfOwner = 0;
    // Owner links: on a routine, its innermost link; on a link, the next outer
    // one of the same routine, and the routine (Top is the linked frame).
    std::uint32_t InlineTop = 0;
    std::uint32_t Host = 0;

    RoutineWait Wait = RoutineWait::None;
    bool Running = false;
    bool HandOver = false; // Current was named by a hand-over: the resume loop runs it now
    bool StopRequested = false;
    bool Live = false; // a started routine (not an owner link)
    bool IsOwnerLink = false;
    bool CutRequested = false;   // link: its component went while the routine was running
    bool CutPending = false;     // routine: some link asks to be cut at the next suspension
    std::uint64_t WaitFrame = 0; // frame in which the wait began
    double WakeTime = 0;
    bool (*Poll)(void*) = nullptr;
    void* PollState = nullptr;
    std::uint64_t WaitId = 0; // tween or routine handle, packed
};

class RoutineScheduler
{
public:
    RoutineScheduler(const Time& time, const TweenManager& tweens);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine owned by `owner` and runs it to its first suspension.
    // `ownerHead` is a field of the owner that heads its list of routines; it
    // must outlive the routines (the owner stops them before it goes).
    RoutineHandle Start(Routine routine, ObjectId owner, std::uint32_t& ownerHead);
    void Stop(RoutineHandle routine);
    // Ends the routines started on the owner (its object is deactivated, or
    // it asked); its member routines that run for others go on.
    void StopAll(std::uint32_t& ownerHead);
    // The owner is being destroyed: ends its routines and cuts its member
    // routines out of the routines that await them.
    void OwnerDestroyed(std::uint32_t& ownerHead);
    bool IsRunning(RoutineHandle routine) const;

    // The frame's routine step: resumes every routine whose wait is over.
    void ResumeDue();

    // Real seconds from now until a routine is due: 0 when one resumes on
    // the next frame; else the earliest timed wait
    // (game-time waits through the time scale: never while it is 0); a wait
    // for a tween or a routine counts through that one; a condition is only
    // polled: it turns true through other work (a condition on a clock must
    // ask for its frame, Engine::RequestFrameAt*); infinity with none.
    double SecondsUntilDue() const;

    std::size_t Count() const { return m_LiveCount; }
    const Time& GetTime() const { return m_Time; }
    const TweenManager& Tweens() const { return m_Tweens; }

private:
    friend struct Routine::Awaiter;
    friend struct Routine::FinalAwaiter;
    friend bool detail::IsEnding(Routine::Handle waiter);

    std::uint32_t Acquire();
    void FreeSlot(std::uint32_t index);
    void Release(std::uint32_t index);
    void Run(std::uint32_t index);
    bool IsDue(const RoutineRecord& record) const;
    bool PollCondition(RoutineHandle handle);
    void Unlink(RoutineRecord& record);
    void LinkToOwner(std::uint32_t index, std::uint32_t& ownerHead);
    // Links `frame` (running for routine `host`) to the component it belongs
    // to. False when that component is being destroyed: the frame must not run.
    bool LinkFrameToItsComponent(std::uint32_t host, Routine::Handle frame);
    void PopOwnerLink(RoutineRecord& host);
    void Cut(std::uint32_t link);
    void CutFrame(std::uint32_t link);
    bool HasCutRequested(RoutineRecord& host);
    void ApplyCuts(std::uint32_t host);

    const Time& m_Time;
    const TweenManager& m_Tweens;
    StableVector<RoutineRecord> m_Records; // stable addresses; slot 0 unused: the null handle
    std::uint32_t m_FreeHead = 0;
    std::vector<RoutineHandle> m_Order; // started routines in start order; stale entries skipped
    std::size_t m_LiveCount = 0;
    bool m_OrderDirty = false;
};

} // namespace engine
