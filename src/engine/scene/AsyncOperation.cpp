/*
 * Completion side of the shared state: Complete stores the outcome once and then fires the single
 * completion action, while a handle without state acts as already finished.
 */
#include "engine/scene/AsyncOperation.h"

namespace engine
{

const std::string& AsyncOperation::Error() const
{
    static const std::string None;
    static const std::string NoOperation = "no operation";
    if (!m_State)
    {
        return NoOperation;
    }
    return m_State->Done ? m_State->Error : None;
}

AsyncOperation AsyncOperation::Start()
{
    AsyncOperation op;
    op.m_State = std::make_shared<State>();
    return op;
}

void AsyncOperation::OnCompleted(Action action)
{
    if (!m_State)
    {
        action();
        return;
    }
    if (m_State->Done)
    {
        action();
        return;
    }
    m_State->Completed = std::move(action);
}

void AsyncOperation::Complete(std::string error) const
{
    if (!m_State || m_State->Done)
    {
        return;
    }
    m_State->Error = std::move(error);
    m_State->Progress = 1.0f;
    m_State->Done = true;
    // Done is set and the slot emptied before the call, so an action that calls Complete again
    // returns early.
    const Action completed = m_State->Completed;
    m_State->Completed = Action();
    completed();
}

} // namespace engine
