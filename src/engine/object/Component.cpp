/*
 * Numbers components as they are made, and passes changes of the enabled flag and routine requests
 * on to the current Engine. The flag can be set with no engine running; the routine methods go
 * straight to Engine::Current().
 */
#include "engine/object/Component.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"

namespace engine
{

namespace
{
std::uint64_t NextSequence = 1;
}

Component::Component() : m_Sequence(NextSequence++) {}

// Draws a fresh number, so at equal ExecutionOrder a copy sorts after its original.
Component::Component(const Component& other)
    : Object(other), m_Sequence(NextSequence++), m_Enabled(other.m_Enabled)
{
}

Component::~Component() = default;

Transform& Component::GetTransform() const
{
    return m_GameObject->GetTransform();
}

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
    {
        return;
    }
    // Written before the engine is told, so IsActiveAndEnabled() already answers for the new state
    // inside OnEnabledChanged.
    m_Enabled = enabled;
    if (ObjectMarks() != 0)
    {
        HierarchyEpoch::Bump();
    }
    if (Engine* engine = Engine::TryCurrent(); engine != nullptr && m_GameObject != nullptr)
    {
        engine->OnEnabledChanged(*this);
    }
}

bool Component::IsActiveAndEnabled() const
{
    return m_Enabled && m_GameObject != nullptr && m_GameObject->ActiveInHierarchy() && !m_Destroyed;
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine)
{
    Engine::Current().Routines().Stop(routine);
}

void Component::StopAllRoutines()
{
    Engine::Current().Routines().StopAll(m_RoutineHead);
}

} // namespace engine
