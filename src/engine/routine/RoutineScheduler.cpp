#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TweenManager.h"

#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace engine
{

// ---- Frame pool -------------------------------------------------------------
// Coroutine frames come from free lists by 64-byte size class, so a routine
// made again after warm-up allocates nothing. Main thread only.
namespace detail
{
namespace
{
constexpr std::size_t FrameClassBytes = 64;
constexpr std::size_t FrameClassCount = 64; // up to 4 KiB; larger frames use the heap directly

struct FreeFrame
{
    FreeFrame* Next;
};

std::array<FreeFrame*, FrameClassCount>& FrameLists()
{
    static std::array<FreeFrame*, FrameClassCount> lists{};
    return lists;
}
} // namespace

void* AllocateRoutineFrame(std::size_t size)
{
    const std::size_t sizeClass = (size + FrameClassBytes - 1) / FrameClassBytes;
    if (sizeClass >= FrameClassCount)
    {
        return ::operator new(size);
    }
    FreeFrame*& head = FrameLists()[sizeClass];
    if (head != nullptr)
    {
        FreeFrame* frame = head;
        head = frame->Next;
        return frame;
    }
    return ::operator new(sizeClass* FrameClassBytes);
}

void FreeRoutineFrame(void* frame, std::size_t size)
{
    const std::size_t sizeClass = (size + FrameClassBytes - 1) / FrameClassBytes;
    if (sizeClass >= FrameClassCount)
    {
        ::operator delete(frame);
        return;
    }
    FreeFrame* node = static_cast<FreeFrame*>(frame);
    node->Next = FrameLists()[sizeClass];
    FrameLists()[sizeClass] = node;
}

namespace
{
RoutineRecord& RecordOf(Routine::Handle waiter)
{
    RoutineRecord* record = waiter.promise().Record;
    assert(record != nullptr && "a routine awaited something before it was started with StartRoutine");
    return *record;
}

void BeginWait(Routine::Handle waiter, RoutineWait wait)
{
    RoutineRecord& record = RecordOf(waiter);
    record.Current = waiter;
    record.Wait = wait;
    record.WaitFrame = record.Scheduler->GetTime().FrameCount();
}

std::uint64_t Pack(std::uint32_t index, std::uint32_t generation)
{
    return (static_cast<std::uint64_t>(generation) << 32) | index;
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
    record.WakeTime = record.Scheduler->GetTime().GameTime() + seconds;
}

void SuspendOnRealTime(Routine::Handle waiter, double seconds)
{
    BeginWait(waiter, RoutineWait::RealTime);
    RoutineRecord& record = RecordOf(waiter);
    record.WakeTime = record.Scheduler->GetTime().RealTime() + seconds;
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
    if (!record.Scheduler->IsRunning(other))
    {
        return false; // already over: go on at once
    }
    BeginWait(waiter, RoutineWait::Routine);
    record.WaitId = Pack(other.Index, other.Generation);
    return true;
}
} // namespace detail

// ---- Promise ------------------------------------------------------------------

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept
{
    promise_type& promise = finished.promise();
    if (promise.Continuation)
    {
        // Back to the routine that awaited this one inline.
        promise.Record->Current = promise.Continuation;
        return promise.Continuation;
    }
    return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception()
{
    // Game code raises no errors; one escaping a routine is a bug to fix.
    std::fputs("engine: an exception escaped a routine\n", stderr);
    std::terminate();
}

coro::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept
{
    RoutineRecord* record = parent.promise().Record;
    Child.promise().Record = record;
    Child.promise().Continuation = parent;
    record->Current = Child;
    record->Wait = RoutineWait::None;
    return Child;
}

// ---- Scheduler ----------------------------------------------------------------

RoutineScheduler::RoutineScheduler(const Time& time, const TweenManager& tweens)
    : m_Time(time), m_Tweens(tweens)
{
    m_Records.emplace_back(); // the null handle
}

RoutineScheduler::~RoutineScheduler()
{
    for (RoutineHandle handle : m_Order)
    {
        RoutineRecord& record = m_Records[handle.Index];
        if (record.Live && record.Generation == handle.Generation && record.Top)
        {
            record.Top.destroy();
            record.Top = {};
        }
    }
}

std::uint32_t RoutineScheduler::Acquire()
{
    std::uint32_t index;
    if (m_FreeHead != 0)
    {
        index = m_FreeHead;
        m_FreeHead = m_Records[index].NextFree;
    }
    else
    {
        index = static_cast<std::uint32_t>(m_Records.size());
        m_Records.emplace_back();
    }
    ++m_LiveCount;
    return index;
}

void RoutineScheduler::Release(std::uint32_t index)
{
    RoutineRecord& record = m_Records[index];
    Unlink(record);
    if (record.Top)
    {
        record.Top.destroy(); // also destroys routines awaited inline, which live in its frame
    }
    const std::uint32_t generation = record.Generation + 1;
    record = RoutineRecord{};
    record.Generation = generation;
    record.NextFree = m_FreeHead;
    m_FreeHead = index;
    --m_LiveCount;
    m_OrderDirty = true;
}

void RoutineScheduler::Unlink(RoutineRecord& record)
{
    if (record.OwnerHead == nullptr)
    {
        return;
    }
    if (record.PrevOfOwner != 0)
    {
        m_Records[record.PrevOfOwner].NextOfOwner = record.NextOfOwner;
    }
    else
    {
        *record.OwnerHead = record.NextOfOwner;
    }
    if (record.NextOfOwner != 0)
    {
        m_Records[record.NextOfOwner].PrevOfOwner = record.PrevOfOwner;
    }
    record.OwnerHead = nullptr;
    record.PrevOfOwner = record.NextOfOwner = 0;
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner, std::uint32_t& ownerHead)
{
    if (!routine.IsValid())
    {
        return {};
    }
    const std::uint32_t index = Acquire();
    RoutineRecord& record = m_Records[index];
    record.Scheduler = this;
    record.Top = routine.Release();
    record.Top.promise().Record = &record;
    record.Current = record.Top;
    record.Owner = owner;
    record.Live = true;
    record.OwnerHead = &ownerHead;
    record.NextOfOwner = ownerHead;
    if (ownerHead != 0)
    {
        m_Records[ownerHead].PrevOfOwner = index;
    }
    ownerHead = index;
    const RoutineHandle handle{index, record.Generation};
    m_Order.push_back(handle);

    Run(index);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Run(std::uint32_t index)
{
    RoutineRecord& record = m_Records[index];
    record.Running = true;
    record.Wait = RoutineWait::None;
    record.Current.resume();
    record.Running = false;
    if (record.Top.done() || record.StopRequested)
    {
        Release(index);
    }
}

void RoutineScheduler::Stop(RoutineHandle routine)
{
    if (!IsRunning(routine))
    {
        return;
    }
    RoutineRecord& record = m_Records[routine.Index];
    if (record.Running)
    {
        record.StopRequested = true; // ends at its next suspension
        return;
    }
    Release(routine.Index);
}

void RoutineScheduler::StopAll(std::uint32_t& ownerHead)
{
    std::uint32_t index = ownerHead;
    while (index != 0)
    {
        const std::uint32_t next = m_Records[index].NextOfOwner;
        RoutineRecord& record = m_Records[index];
        if (record.Running)
        {
            // Keep it linked only to this scheduler: the owner may be going away.
            record.StopRequested = true;
            Unlink(record);
        }
        else
        {
            Release(index);
        }
        index = next;
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const
{
    if (routine.Index == 0 || routine.Index >= m_Records.size())
    {
        return false;
    }
    const RoutineRecord& record = m_Records[routine.Index];
    return record.Live && record.Generation == routine.Generation && !record.StopRequested;
}

bool RoutineScheduler::IsDue(const RoutineRecord& record) const
{
    if (record.WaitFrame == m_Time.FrameCount())
    {
        return false; // a wait never ends in the frame it began
    }
    switch (record.Wait)
    {
    case RoutineWait::None:
    case RoutineWait::NextFrame:
        return true;
    case RoutineWait::GameTime:
        return m_Time.GameTime() >= record.WakeTime;
    case RoutineWait::RealTime:
        return m_Time.RealTime() >= record.WakeTime;
    case RoutineWait::Condition:
        return record.Poll(record.PollState);
    case RoutineWait::Tween:
        return !m_Tweens.IsActive(TweenId{static_cast<std::uint32_t>(record.WaitId),
                                          static_cast<std::uint32_t>(record.WaitId >> 32)});
    case RoutineWait::Routine:
        return !IsRunning(RoutineHandle{static_cast<std::uint32_t>(record.WaitId),
                                        static_cast<std::uint32_t>(record.WaitId >> 32)});
    }
    return true;
}

void RoutineScheduler::ResumeDue()
{
    // Routines started during this step were run at once and wait for a later frame.
    const std::size_t count = m_Order.size();
    constexpr std::size_t Ahead = 4; // resuming is bound by memory: fetch a few routines ahead
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + Ahead < count)
        {
            const RoutineRecord& next = m_Records[m_Order[i + Ahead].Index];
            if (next.Live && next.Current)
            {
                __builtin_prefetch(next.Current.address());
                __builtin_prefetch(Object::ResolveRaw(next.Owner));
            }
        }
        const RoutineHandle handle = m_Order[i];
        RoutineRecord& record = m_Records[handle.Index];
        if (!record.Live || record.Generation != handle.Generation || record.Running)
        {
            continue;
        }
        if (IsDue(record))
        {
            Run(handle.Index);
        }
    }
    if (m_OrderDirty)
    {
        std::size_t kept = 0;
        for (RoutineHandle handle : m_Order)
        {
            if (m_Records[handle.Index].Live && m_Records[handle.Index].Generation == handle.Generation)
            {
                m_Order[kept++] = handle;
            }
        }
        m_Order.resize(kept);
        m_OrderDirty = false;
    }
}

} // namespace engine
