/*
 * Plays back queued events poll by poll: m_Frames holds one entry per coming poll, FrameAt grows
 * it on demand, and each PollEvents call uses up the front entry.
 */
#include "platform/headless/ScriptedEvents.h"

namespace platform
{

void ScriptedEvents::PollEvents(FrameEvents& out)
{
    if (m_Frames.empty())
    {
        return;
    }
    const FrameEvents& next = m_Frames.front();
    // Appended, so events already in out are kept; copied before pop_front, which destroys next.
    out.Input.insert(out.Input.end(), next.Input.begin(), next.Input.end());
    out.App.insert(out.App.end(), next.App.begin(), next.App.end());
    m_Frames.pop_front();
}

FrameEvents& ScriptedEvents::FrameAt(std::size_t framesFromNow)
{
    // Asking for frame 2 of an empty queue makes three entries; the first two stay blank unless
    // filled, and still use up a poll each.
    if (m_Frames.size() <= framesFromNow)
    {
        m_Frames.resize(framesFromNow + 1);
    }
    return m_Frames[framesFromNow];
}

void ScriptedEvents::Queue(const InputEvent& event, std::size_t framesFromNow)
{
    FrameAt(framesFromNow).Input.push_back(event);
}

void ScriptedEvents::Queue(const AppEvent& event, std::size_t framesFromNow)
{
    FrameAt(framesFromNow).App.push_back(event);
}

void ScriptedEvents::QueueTap(float x, float y, std::int64_t fingerId)
{
    Queue(InputEvent{InputEventType::PointerDown, x, y, fingerId}, 0);
    Queue(InputEvent{InputEventType::PointerUp, x, y, fingerId}, 1);
}

void ScriptedEvents::QueueBackKey(std::size_t framesFromNow)
{
    Queue(InputEvent{InputEventType::BackKeyDown, 0.0f, 0.0f, InputEvent::MouseFingerId}, framesFromNow);
}

void ScriptedEvents::QueuePause(bool paused, std::size_t framesFromNow)
{
    Queue(AppEvent{AppEventType::Pause, paused}, framesFromNow);
}

void ScriptedEvents::QueueQuit(std::size_t framesFromNow)
{
    Queue(AppEvent{AppEventType::Quit, false}, framesFromNow);
}

} // namespace platform
