// When the engine next has work: what a window that sleeps on a still screen
// asks before it waits for events instead of stepping.

#include "engine/core/Engine.h"
#include "engine/scene/SceneLoading.h"

#include <algorithm>
#include <limits>

namespace engine
{

void Engine::RequestFrameAtGameTime(double gameTime)
{
    m_WorkAtGameTime = std::min(m_WorkAtGameTime, gameTime);
}

void Engine::RequestFrameAtRealTime(double realTime)
{
    m_WorkAtRealTime = std::min(m_WorkAtRealTime, realTime);
}

double Engine::SecondsUntilWork() const
{
    if (!m_PendingStart.empty() || !m_DestroyQueue.empty() || m_SceneLoads->PendingCount() > 0)
    {
        return 0.0;
    }
    double seconds = m_WorkAtRealTime - m_Time.RealTime();
    if (m_Time.TimeScale() > 0.0f)
    {
        seconds = std::min(seconds, (m_WorkAtGameTime - m_Time.GameTime()) / m_Time.TimeScale());
    }
    seconds = std::min(seconds, m_Tweens.SecondsUntilChange());
    seconds = std::min(seconds, m_Routines.SecondsUntilDue());
    return std::max(seconds, 0.0);
}

} // namespace engine
