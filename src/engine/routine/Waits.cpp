// The waits: each records on the waiting routine's record what it waits for;
// the scheduler's step reads it (RoutineScheduler::IsDue).

#include "engine/routine/Waits.h"

#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tween.h"

#include <cassert>
#include <cstdint>

namespace engine::detail
{

namespace
{
RoutineRecord& RecordOf(Routine::Handle waiter)
{
    RoutineRecord* record = waiter.promise().Record;
    assert(record != nullptr && "a routine awaited something before it was started with StartRoutine");
    return *record;
}

// Shared first step of each suspension: stores the handle it was given, the kind of wait and the
// frame number at which the wait began. The caller then fills in what that kind needs, such as
// WakeTime, Poll or WaitId.
void BeginWait(Routine::Handle waiter, RoutineWait wait)
{
    RoutineRecord& record = RecordOf(waiter);
    record.Current = waiter;
    record.Wait = wait;
    record.WaitFrame = record.Scheduler->GetTime().FrameCount();
}

// Puts the generation in the high 32 bits and the index in the low ones: index 5 with generation 2
// gives 0x0000000200000005. The cast comes before the shift because shifting a 32-bit value by 32
// is undefined.
std::uint64_t Pack(std::uint32_t index, std::uint32_t generation)
{
    return (static_cast<std::uint64_t>(generation) << 32) | index;
}

// NaN and negative waits end on the next frame, as a wait of 0 does.
double WaitLength(double seconds)
{
    // The comparison is false for NaN, so NaN takes the 0.0 branch and never reaches WakeTime.
    return seconds > 0.0 ? seconds : 0.0;
}
} // namespace

void SuspendOnNextFrame(Routine::Handle waiter)
{
    BeginWait(waiter, RoutineWait::NextFrame);
}

void SuspendOnGameTime(Routine::Handle waiter, double seconds)
{
    BeginWait(waiter, RoutineWait::GameTime);
    RoutineRecord& record = RecordOf(waiter);
    // An absolute point on the game clock: a wait of 2.5 begun at 10.0 stores 12.5.
    record.WakeTime = record.Scheduler->GetTime().GameTime() + WaitLength(seconds);
}

void SuspendOnRealTime(Routine::Handle waiter, double seconds)
{
    BeginWait(waiter, RoutineWait::RealTime);
    RoutineRecord& record = RecordOf(waiter);
    record.WakeTime = record.Scheduler->GetTime().RealTime() + WaitLength(seconds);
}

bool IsEnding(Routine::Handle waiter)
{
    RoutineRecord& record = RecordOf(waiter);
    return record.StopRequested || record.Scheduler->HasCutRequested(record);
}

void SuspendOnCondition(Routine::Handle waiter, bool (*poll)(void*), void* state)
{
    BeginWait(waiter, RoutineWait::Condition);
    RoutineRecord& record = RecordOf(waiter);
    record.Poll = poll;
    record.PollState = state;
}

void SuspendOnTween(Routine::Handle waiter, TweenId tween)
{
    BeginWait(waiter, RoutineWait::Tween);
    RecordOf(waiter).WaitId = Pack(tween.Index, tween.Generation);
}

bool SuspendOnRoutine(Routine::Handle waiter, RoutineHandle other)
{
    RoutineRecord& record = RecordOf(waiter);
    // Tested before BeginWait, so a false return leaves the waiter's record as it was.
    if (!record.Scheduler->IsRunning(other))
    {
        return false; // already over: go on at once
    }
    BeginWait(waiter, RoutineWait::Routine);
    record.WaitId = Pack(other.Index, other.Generation);
    return true;
}

} // namespace engine::detail
