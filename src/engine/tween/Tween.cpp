// The Tween handle: each setter forwards to the manager that made the tween.

#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

#include <utility>

namespace engine
{

// A default-made handle has no manager, so the setter does nothing but still returns itself for
// chaining.
Tween& Tween::SetEase(Ease ease)
{
    if (m_Manager != nullptr)
    {
        m_Manager->SetEase(m_Id, ease);
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime)
{
    if (m_Manager != nullptr)
    {
        m_Manager->SetRealTime(m_Id, realTime);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (m_Manager != nullptr)
    {
        m_Manager->SetDelay(m_Id, seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (m_Manager != nullptr)
    {
        m_Manager->SetLoops(m_Id, loops, type);
    }
    return *this;
}

Tween& Tween::OnComplete(Action action)
{
    if (m_Manager != nullptr)
    {
        m_Manager->SetOnComplete(m_Id, std::move(action));
    }
    return *this;
}

// The handle keeps its manager and id after a kill, so only the manager can tell whether the tween
// still runs.
void Tween::Kill(bool complete)
{
    if (m_Manager != nullptr)
    {
        m_Manager->Kill(m_Id, complete);
    }
}

// False for a handle without a manager, so awaiting one continues at once instead of suspending.
bool Tween::IsActive() const
{
    return m_Manager != nullptr && m_Manager->IsActive(m_Id);
}

} // namespace engine
