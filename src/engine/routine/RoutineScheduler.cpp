#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Time.h"
#include "engine/object/Component.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <exception>
#include <limits>

namespace engine
{

// ---- Promise ------------------------------------------------------------------

void Routine::FinalAwaiter::await_suspend(Handle finished) noexcept
{
    promise_type& promise = finished.promise();
    if (promise.Continuation)
    {
        // Back to the routine that awaited this one inline.
        RoutineRecord& record = *promise.Record;
        if (promise.OwnerLink != 0)
        {
            assert(record.InlineTop == promise.OwnerLink && "frames awaited inline end innermost first");
            record.Scheduler->PopOwnerLink(record);
        }
        record.Current = promise.Continuation;
        if (record.StopRequested || record.Scheduler->HasCutRequested(record))
        {
            // Stopped, or the component of a frame it returns to is gone, while
            // it ran: this is its suspension point; the scheduler ends or cuts.
            return;
        }
        record.HandOver = true;
    }
}

void Routine::promise_type::unhandled_exception()
{
    // Game code raises no errors; one escaping a routine is a bug to fix.
    std::fputs("engine: an exception escaped a routine\n", stderr);
    std::terminate();
}

void Routine::Awaiter::await_suspend(Handle parent) noexcept
{
    RoutineRecord* record = parent.promise().Record;
    assert(record != nullptr && "a routine awaited something before it was started with StartRoutine");
    if (record->StopRequested || record->Scheduler->HasCutRequested(*record))
    {
        // Stopped (or cut) earlier in this step: this is its suspension point.
        record->Current = parent;
        record->Wait = RoutineWait::None;
        return;
    }
    const Handle child = Awaited->m_Handle;
    promise_type& promise = child.promise();
    promise.Record = record;
    promise.Continuation = parent;
    promise.Holder = Awaited;
    record->Wait = RoutineWait::None;
    record->HandOver = true;
    if (!record->Scheduler->LinkFrameToItsComponent(record->Index, child))
    {
        record->Current = parent; // its component is gone or going: go on as after a stopped routine
        return;
    }
    record->Current = child;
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
            Routine::Handle top = record.Top;
            record.Top = {};
            record.Live = false;
            top.destroy();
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
    m_Records[index].Index = index;
    return index;
}

void RoutineScheduler::FreeSlot(std::uint32_t index)
{
    RoutineRecord& record = m_Records[index];
    const std::uint32_t generation = record.Generation + 1;
    record = RoutineRecord{};
    record.Generation = generation;
    record.NextFree = m_FreeHead;
    m_FreeHead = index;
}

void RoutineScheduler::Release(std::uint32_t index)
{
    RoutineRecord& record = m_Records[index];
    Unlink(record);
    while (record.InlineTop != 0)
    {
        PopOwnerLink(record);
    }
    Routine::Handle top = record.Top;
    FreeSlot(index);
    --m_LiveCount;
    m_OrderDirty = true;
    // Last: destroying the frame runs destructors of its locals (and of the
    // routines awaited inline, which live in it), which may call back here.
    if (top)
    {
        top.destroy();
    }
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

void RoutineScheduler::LinkToOwner(std::uint32_t index, std::uint32_t& ownerHead)
{
    RoutineRecord& record = m_Records[index];
    record.OwnerHead = &ownerHead;
    record.PrevOfOwner = 0;
    record.NextOfOwner = ownerHead;
    if (ownerHead != 0)
    {
        m_Records[ownerHead].PrevOfOwner = index;
    }
    ownerHead = index;
}

bool RoutineScheduler::LinkFrameToItsComponent(std::uint32_t host, Routine::Handle frame)
{
    const ObjectId self = frame.promise().Self;
    if (self.IsNull() || self == m_Records[host].Owner)
    {
        return true; // not a member routine, or one of the routine's own owner: ends with the routine
    }
    Object* object = Object::Resolve(self);
    if (object == nullptr)
    {
        return false;
    }
    auto* component = dynamic_cast<Component*>(object);
    if (component == nullptr)
    {
        return true;
    }
    if (component->m_Destroyed)
    {
        return false;
    }
    const std::uint32_t link = Acquire();
    RoutineRecord& entry = m_Records[link];
    RoutineRecord& record = m_Records[host];
    entry.Scheduler = this;
    entry.Top = frame;
    entry.Owner = self;
    entry.IsOwnerLink = true;
    entry.Host = host;
    entry.InlineTop = record.InlineTop;
    record.InlineTop = link;
    LinkToOwner(link, component->m_RoutineHead);
    frame.promise().OwnerLink = link;
    return true;
}

void RoutineScheduler::PopOwnerLink(RoutineRecord& host)
{
    const std::uint32_t link = host.InlineTop;
    RoutineRecord& entry = m_Records[link];
    host.InlineTop = entry.InlineTop;
    Unlink(entry);
    FreeSlot(link);
}

void RoutineScheduler::Cut(std::uint32_t link)
{
    RoutineRecord& entry = m_Records[link];
    Unlink(entry); // its component is going away
    RoutineRecord& host = m_Records[entry.Host];
    if (host.Running)
    {
        // A frame of it is executing: cut when it next suspends.
        entry.CutRequested = true;
        host.CutPending = true;
        return;
    }
    CutFrame(link);
}

void RoutineScheduler::CutFrame(std::uint32_t link)
{
    const std::uint32_t hostIndex = m_Records[link].Host;
    RoutineRecord& host = m_Records[hostIndex];
    Routine::Handle frame = m_Records[link].Top;
    if (frame == host.Top)
    {
        Release(hostIndex); // the routine itself belongs to the component
        return;
    }
    // Links of the frames this one awaits go with it.
    while (host.InlineTop != link)
    {
        PopOwnerLink(host);
    }
    PopOwnerLink(host);
    Routine::promise_type& promise = frame.promise();
    host.Current = promise.Continuation;
    host.Wait = RoutineWait::None; // goes on at its next step, as after a stopped routine
    promise.Holder->m_Handle = {};
    frame.destroy(); // last: destructors may call back here
}

bool RoutineScheduler::HasCutRequested(RoutineRecord& host)
{
    if (!host.CutPending)
    {
        return false;
    }
    for (std::uint32_t link = host.InlineTop; link != 0; link = m_Records[link].InlineTop)
    {
        if (m_Records[link].CutRequested)
        {
            return true;
        }
    }
    host.CutPending = false; // the frames it asked for have ended
    return false;
}

void RoutineScheduler::ApplyCuts(std::uint32_t hostIndex)
{
    RoutineRecord& host = m_Records[hostIndex];
    host.CutPending = false;
    std::uint32_t outermost = 0;
    for (std::uint32_t link = host.InlineTop; link != 0; link = m_Records[link].InlineTop)
    {
        if (m_Records[link].CutRequested)
        {
            outermost = link;
        }
    }
    if (outermost != 0)
    {
        CutFrame(outermost);
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner, std::uint32_t& ownerHead)
{
    if (!routine.IsValid())
    {
        return {};
    }
    const std::uint32_t index = Acquire();
    ++m_LiveCount;
    RoutineRecord& record = m_Records[index];
    record.Scheduler = this;
    record.Top = routine.Release();
    record.Top.promise().Record = &record;
    record.Current = record.Top;
    record.Owner = owner;
    record.Live = true;
    LinkToOwner(index, ownerHead);
    const RoutineHandle handle{index, record.Generation};
    m_Order.push_back(handle);
    if (!LinkFrameToItsComponent(index, record.Top))
    {
        Release(index); // a member routine of a component that is gone or going
        return {};
    }

    Run(index);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Run(std::uint32_t index)
{
    RoutineRecord& record = m_Records[index];
    record.Running = true;
    record.Wait = RoutineWait::None;
    do
    {
        record.HandOver = false;
        record.Current.resume();
    } while (record.HandOver);
    record.Running = false;
    if (record.Top.done() || record.StopRequested)
    {
        Release(index);
    }
    else if (record.CutPending)
    {
        ApplyCuts(index);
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
    // From the head again after each stop: destroying a frame runs destructors,
    // which may change the list. Owner links stay.
    std::uint32_t index = ownerHead;
    while (index != 0)
    {
        RoutineRecord& record = m_Records[index];
        if (record.IsOwnerLink)
        {
            index = record.NextOfOwner;
            continue;
        }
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
        index = ownerHead;
    }
}

void RoutineScheduler::OwnerDestroyed(std::uint32_t& ownerHead)
{
    while (ownerHead != 0)
    {
        const std::uint32_t index = ownerHead;
        RoutineRecord& record = m_Records[index];
        if (record.IsOwnerLink)
        {
            Cut(index);
        }
        else if (record.Running)
        {
            record.StopRequested = true;
            Unlink(record);
        }
        else
        {
            Release(index);
        }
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

double RoutineScheduler::SecondsUntilDue() const
{
    constexpr double Never = std::numeric_limits<double>::infinity();
    double soonest = Never;
    for (std::size_t i = 0; i < m_Records.size(); ++i)
    {
        const RoutineRecord& record = m_Records[i];
        if (!record.Live)
        {
            continue;
        }
        switch (record.Wait)
        {
        case RoutineWait::None:
        case RoutineWait::NextFrame:
            return 0.0;
        case RoutineWait::Condition:
            // Polled, not work: what it reads changes through other work (input,
            // events, routines, tweens), which brings frames of its own.
            break;
        case RoutineWait::GameTime:
            if (m_Time.TimeScale() > 0.0f)
            {
                soonest = std::min(soonest, (record.WakeTime - m_Time.GameTime()) / m_Time.TimeScale());
            }
            break;
        case RoutineWait::RealTime:
            soonest = std::min(soonest, record.WakeTime - m_Time.RealTime());
            break;
        case RoutineWait::Tween:
            if (!m_Tweens.IsActive(TweenId{static_cast<std::uint32_t>(record.WaitId),
                                           static_cast<std::uint32_t>(record.WaitId >> 32)}))
            {
                return 0.0; // the tween has ended: it goes on next frame
            }
            break; // else the tween says when it ends
        case RoutineWait::Routine:
            if (!IsRunning(RoutineHandle{static_cast<std::uint32_t>(record.WaitId),
                                         static_cast<std::uint32_t>(record.WaitId >> 32)}))
            {
                return 0.0;
            }
            break; // else that routine's own wait says when
        }
        if (soonest <= 0.0)
        {
            return 0.0;
        }
    }
    return soonest;
}

inline bool RoutineScheduler::IsDue(const RoutineRecord& record) const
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
        return false; // polled by PollCondition
    case RoutineWait::Tween:
        return !m_Tweens.IsActive(TweenId{static_cast<std::uint32_t>(record.WaitId),
                                          static_cast<std::uint32_t>(record.WaitId >> 32)});
    case RoutineWait::Routine:
        return !IsRunning(RoutineHandle{static_cast<std::uint32_t>(record.WaitId),
                                        static_cast<std::uint32_t>(record.WaitId >> 32)});
    }
    return true;
}

bool RoutineScheduler::PollCondition(RoutineHandle handle)
{
    RoutineRecord& record = m_Records[handle.Index];
    if (record.WaitFrame == m_Time.FrameCount())
    {
        return false;
    }
    // The condition is game code: it may stop this routine or destroy what it
    // runs for. While it is polled that waits, as a stop from inside does.
    record.Running = true;
    const bool met = record.Poll(record.PollState);
    record.Running = false;
    if (record.StopRequested)
    {
        Release(handle.Index);
        return false;
    }
    if (record.CutPending)
    {
        ApplyCuts(handle.Index); // the polled frame goes with the cut
        return IsRunning(handle) && record.Wait != RoutineWait::Condition && IsDue(record);
    }
    return met;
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
        if (record.Wait == RoutineWait::Condition ? PollCondition(handle) : IsDue(record))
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
