// The tween manager's core: the slot pool, the per-target lists, killing and
// finishing, and the frame's step. What each kind does
// is in TweenKinds.cpp and TweenApply.h.

#include "engine/tween/TweenManager.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenApply.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine
{

TweenManager::TweenManager(const Time& time, Random& random) : m_Time(time), m_Random(random)
{
    m_Hot.emplace_back(); // the null handle
    m_Cold.emplace_back();
    m_OnSteps.emplace_back();
    assert(detail::ObjectTweens == nullptr && "one tween manager at a time: objects head lists of one");
    detail::ObjectTweens = this;
}

TweenManager::~TweenManager()
{
    KillAll(); // no object is left heading a list of this manager's
    detail::ObjectTweens = nullptr;
}

Tween TweenManager::Create(TweenKind kind, Object* target, float duration)
{
    std::uint32_t index;
    if (m_FreeHead != 0)
    {
        index = m_FreeHead;
        m_FreeHead = m_Cold[index].NextFree;
    }
    else
    {
        index = static_cast<std::uint32_t>(m_Hot.size());
        m_Hot.emplace_back();
        m_Cold.emplace_back();
        m_OnSteps.emplace_back();
    }
    Hot& hot = m_Hot[index];
    hot.Kind = kind;
    hot.Elapsed = 0;
    hot.Duration = duration > 0.0f ? duration : 0.0f; // NaN too: like 0, it ends on its first step
    hot.InverseDuration = hot.Duration > 0.0f ? 1.0f / hot.Duration : 0.0f;
    hot.Delay = 0;
    hot.EaseType = DefaultEase;
    hot.Active = true;
    hot.RealTime = false;
    hot.Started = false;
    hot.Loops = 0;
    hot.Loop = LoopType::Restart;
    hot.CreatedFrame = m_Time.FrameCount();
    hot.Angle = 0;
    hot.InverseSine = 0;
    hot.HasTarget = target != nullptr;
    hot.Target = target != nullptr ? target->Id() : ObjectId{};
    m_Cold[index].NextFree = 0;
    if (target != nullptr)
    {
        LinkTarget(index, *target);
    }
    m_Active.push_back(TweenId{index, hot.Generation});
    ++m_ActiveCount;
    return Tween(this, TweenId{index, hot.Generation});
}

void TweenManager::LinkTarget(std::uint32_t index, Object& target)
{
    Cold& cold = m_Cold[index];
    cold.ListOwner = &target;
    cold.PrevOfTarget = 0;
    cold.NextOfTarget = target.m_TweenHead;
    if (target.m_TweenHead != 0)
    {
        m_Cold[target.m_TweenHead].PrevOfTarget = index;
    }
    target.m_TweenHead = index;
}

void TweenManager::UnlinkTarget(std::uint32_t index)
{
    Hot& hot = m_Hot[index];
    if (!hot.HasTarget)
    {
        return;
    }
    Cold& cold = m_Cold[index];
    if (cold.PrevOfTarget != 0)
    {
        m_Cold[cold.PrevOfTarget].NextOfTarget = cold.NextOfTarget;
    }
    else
    {
        cold.ListOwner->m_TweenHead = cold.NextOfTarget;
    }
    if (cold.NextOfTarget != 0)
    {
        m_Cold[cold.NextOfTarget].PrevOfTarget = cold.PrevOfTarget;
    }
    cold.PrevOfTarget = cold.NextOfTarget = 0;
    cold.ListOwner = nullptr;
    hot.HasTarget = false;
}

std::uint32_t TweenManager::AcquirePath()
{
    if (m_FreePath != 0)
    {
        const std::uint32_t path = m_FreePath;
        m_FreePath = m_Paths[path - 1].NextFree;
        return path;
    }
    m_Paths.emplace_back();
    return static_cast<std::uint32_t>(m_Paths.size());
}

void TweenManager::ReleasePath(std::uint32_t path)
{
    PathBuffer& buffer = m_Paths[path - 1];
    buffer.Points.clear();
    buffer.NextFree = m_FreePath;
    m_FreePath = path;
}

void TweenManager::SetEase(TweenId id, Ease ease)
{
    if (Hot* hot = Find(id))
    {
        hot->EaseType = ease;
    }
}

void TweenManager::SetRealTime(TweenId id, bool realTime)
{
    if (Hot* hot = Find(id))
    {
        hot->RealTime = realTime;
    }
}

void TweenManager::SetDelay(TweenId id, float seconds)
{
    if (Hot* hot = Find(id))
    {
        hot->Delay = seconds > 0.0f ? seconds : 0.0f;
    }
}

void TweenManager::SetLoops(TweenId id, int loops, LoopType type)
{
    if (Hot* hot = Find(id))
    {
        hot->Loops = loops < 0 ? -1 : std::max(loops - 1, 0);
        hot->Loop = type;
    }
}

void TweenManager::SetOnComplete(TweenId id, Action action)
{
    if (Find(id) != nullptr)
    {
        m_Cold[id.Index].OnComplete = std::move(action);
    }
}

void TweenManager::Kill(TweenId id, bool complete)
{
    Hot* hot = Find(id);
    if (hot == nullptr)
    {
        return;
    }
    if (!complete)
    {
        Finish(id.Index, false);
        return;
    }
    // From inside its own getter, setter or per-step callback the end value is
    // not applied again (that would call the same code again, without end).
    if (!hot->InStep)
    {
        Object* target = hot->HasTarget ? Object::Resolve(hot->Target) : nullptr;
        if (!hot->HasTarget || target != nullptr)
        {
            if (!hot->Started && !Begin(id, target))
            {
                return; // its getter ended it
            }
            Apply(id.Index, 1.0f, true, target);
        }
    }
    if (Find(id) != nullptr) // the last step value may have ended it already
    {
        Finish(id.Index, true);
    }
}

void TweenManager::KillTweensOf(const Object& target)
{
    // The list is cut loose from its head here, never through the target's
    // handle (a dying target's may already read null); the check below only
    // guards against a head left stale, which would be finished twice.
    std::uint32_t index = target.m_TweenHead;
    target.m_TweenHead = 0;
    while (index != 0)
    {
        const Hot& hot = m_Hot[index];
        if (!hot.Active || !hot.HasTarget || hot.Target != target.Id())
        {
            break; // a stale head (its tween already ended): nothing of this target is left
        }
        Cold& cold = m_Cold[index];
        const std::uint32_t next = cold.NextOfTarget;
        cold.PrevOfTarget = cold.NextOfTarget = 0;
        cold.ListOwner = nullptr;
        m_Hot[index].HasTarget = false;
        Finish(index, false);
        index = next;
    }
}

void TweenManager::KillAll()
{
    for (std::uint32_t index = 1; index < m_Hot.size(); ++index)
    {
        if (m_Hot[index].Active)
        {
            Finish(index, false);
        }
    }
}

void TweenManager::Finish(std::uint32_t index, bool runCompletion)
{
    UnlinkTarget(index);
    Hot& hot = m_Hot[index];
    Cold& cold = m_Cold[index];
    hot.Active = false;
    ++hot.Generation;
    if (hot.Path != 0)
    {
        ReleasePath(hot.Path);
        hot.Path = 0;
    }
    Action completion;
    if (cold.OnComplete)
    {
        if (runCompletion)
        {
            completion = std::move(cold.OnComplete);
        }
        cold.OnComplete = {};
    }
    if (hot.InStep)
    {
        hot.FreeAfterStep = true; // its per-step callback is running: freed once it returns
    }
    else
    {
        Free(index);
    }
    --m_ActiveCount;
    // Last, because the action may create tweens (and so move the slots).
    if (completion)
    {
        completion();
    }
}

void TweenManager::Free(std::uint32_t index)
{
    if (Callback<float>& onStep = OnStepOf(index))
    {
        onStep = {};
    }
    m_Cold[index].NextFree = m_FreeHead;
    m_FreeHead = index;
}

// The tween's time reached the end of its leg: passes as many loop ends as
// this step's time covers (one long frame may cover several), turning a yoyo
// at each. Returns whether the last leg ended, turned to run that leg; else
// Elapsed is the time into the leg now running.
bool TweenManager::PassLoopEnds(Hot& hot)
{
    // Legs ended; a zero-length tween ends all its legs at once, or one a step when it loops forever.
    double ended;
    if (hot.Duration > 0.0f)
    {
        ended = std::floor(static_cast<double>(hot.Elapsed) / static_cast<double>(hot.Duration));
        if (std::isnan(ended))
        {
            ended = 1.0; // a broken clock: one leg, never an undefined count
        }
    }
    else
    {
        ended = hot.Loops < 0 ? 1.0 : static_cast<double>(hot.Loops) + 1.0;
    }
    const bool last = hot.Loops >= 0 && ended > static_cast<double>(hot.Loops);
    const double turns = last ? static_cast<double>(hot.Loops) : ended;
    // A shake holds its centre and strength, not two ends: it only restarts.
    if (hot.Loop == LoopType::Yoyo && !IsShake(hot.Kind) && std::fmod(turns, 2.0) == 1.0)
    {
        std::swap(hot.From, hot.To);
        std::swap(hot.FromRotation, hot.ToRotation);
    }
    if (last)
    {
        hot.Loops = 0;
        hot.Elapsed = hot.Duration;
        return true;
    }
    if (hot.Loops > 0)
    {
        hot.Loops -= static_cast<int>(turns);
    }
    // A restart runs the same leg again from the start value read at the start.
    const double into = static_cast<double>(hot.Elapsed) - ended * static_cast<double>(hot.Duration);
    hot.Elapsed = static_cast<float>(std::clamp(into, 0.0, static_cast<double>(hot.Duration)));
    return false;
}

// Asks for a later tween's target ahead of its step, which reaches it through
// the handle table and the object: two lookups that would each wait on memory.
void TweenManager::PrefetchTarget(TweenId id) const
{
#if defined(__GNUC__)
    const Hot& hot = m_Hot[id.Index];
    if (!hot.HasTarget)
    {
        return;
    }
    // No generation check: a stale address only costs a wasted prefetch.
    if (hot.Target.Index >= detail::HandleSlots.size())
    {
        return;
    }
    const Object* target = detail::HandleSlots[hot.Target.Index].Live;
    if (TargetsTransform(hot.Kind))
    {
        __builtin_prefetch(&static_cast<const GameObject*>(target)->GetTransform(), 1);
    }
    else
    {
        __builtin_prefetch(target);
    }
    if (hot.Path != 0)
    {
        __builtin_prefetch(m_Paths[hot.Path - 1].Points.data());
    }
#else
    (void)id;
#endif
}

double TweenManager::SecondsUntilChange() const
{
    constexpr double Never = std::numeric_limits<double>::infinity();
    const double scale = m_Time.TimeScale();
    double soonest = Never;
    for (const TweenId id : m_Active)
    {
        const Hot& hot = m_Hot[id.Index];
        if (!hot.Active || hot.Generation != id.Generation)
        {
            continue;
        }
        // Until a delay ends nothing is touched (the start value is read then);
        // a delayed call then waits out its duration and only calls at the end.
        double left = std::max(hot.Delay, 0.0f);
        if (hot.Kind == TweenKind::Delay)
        {
            left += std::max(hot.Duration - hot.Elapsed, 0.0f);
        }
        if (left <= 0.0)
        {
            return 0.0;
        }
        if (!hot.RealTime)
        {
            left = scale > 0.0 ? left / scale : Never;
        }
        soonest = std::min(soonest, left);
    }
    return soonest;
}

void TweenManager::Step()
{
    constexpr std::size_t PrefetchAhead = 8;
    const std::uint64_t frame = m_Time.FrameCount();
    const auto gameDelta = static_cast<float>(m_Time.DeltaTime());
    const auto realDelta = static_cast<float>(m_Time.RealDeltaTime());
    const std::size_t count = m_Active.size(); // tweens made during the step start next frame
    bool anyFinished = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + PrefetchAhead < count)
        {
            PrefetchTarget(m_Active[i + PrefetchAhead]);
        }
        const TweenId id = m_Active[i];
        Hot* hot = &m_Hot[id.Index];
        if (!hot->Active || hot->Generation != id.Generation)
        {
            anyFinished = true;
            continue;
        }
        if (hot->CreatedFrame == frame)
        {
            continue;
        }
        Object* target = nullptr;
        if (hot->HasTarget)
        {
            target = Object::Resolve(hot->Target);
            if (target == nullptr)
            {
                Finish(id.Index, false); // a tween never touches a destroyed target
                anyFinished = true;
                continue;
            }
        }
        float delta = hot->RealTime ? realDelta : gameDelta;
        if (hot->Delay > 0.0f)
        {
            hot->Delay -= delta;
            if (hot->Delay > 0.0f)
            {
                continue;
            }
            delta = -hot->Delay; // what is left of this step after the delay
            hot->Delay = 0.0f;
        }
        if (!hot->Started)
        {
            if (!Begin(id, target))
            {
                anyFinished = true; // its property getter ended it
                continue;
            }
            hot = &m_Hot[id.Index]; // the getter may have made tweens (and so moved the slots)
        }
        hot->Elapsed += delta;
        if (hot->Elapsed < hot->Duration || (hot->Loops != 0 && !PassLoopEnds(*hot)))
        {
            const float t = hot->Elapsed * hot->InverseDuration;
            Apply(id.Index, detail::EaseAt(hot->EaseType, t), false, target);
            continue;
        }
        Apply(id.Index, 1.0f, true, target);
        if (Find(id) != nullptr)
        {
            Finish(id.Index, true);
        }
        anyFinished = true;
    }
    if (anyFinished || m_Active.size() != m_ActiveCount)
    {
        std::size_t kept = 0;
        for (const TweenId id : m_Active)
        {
            if (Find(id) != nullptr)
            {
                m_Active[kept++] = id;
            }
        }
        m_Active.resize(kept);
    }
}

} // namespace engine
