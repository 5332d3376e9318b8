#pragma once

#include "platform/IEventSource.h"

#include <cstddef>
#include <deque>

namespace platform
{

// Events queued by a test and handed out by later polls: framesFromNow 0 is
// the next poll, 1 the one after it, and so on.
class ScriptedEvents final : public IEventSource
{
public:
    void PollEvents(FrameEvents& out) override;

    void Queue(const InputEvent& event, std::size_t framesFromNow = 0);
    void Queue(const AppEvent& event, std::size_t framesFromNow = 0);

    // A tap: finger down on the next poll, up on the one after.
    void QueueTap(float x, float y, std::int64_t fingerId = InputEvent::MouseFingerId);
    void QueueBackKey(std::size_t framesFromNow = 0);
    void QueuePause(bool paused, std::size_t framesFromNow = 0);
    void QueueQuit(std::size_t framesFromNow = 0);

    bool IsEmpty() const { return m_Frames.empty(); }

private:
    FrameEvents& FrameAt(std::size_t framesFromNow);

    std::deque<FrameEvents> m_Frames;
};

} // namespace platform
