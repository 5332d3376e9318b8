#pragma once

#include "platform/FrameEvents.h"

#include <functional>

namespace platform
{

class IEventSource;

// Runs frames until the app quits. Each frame: poll the platform's events,
// then call the frame callback with them and the real time since the
// previous frame (0 on the first). The callback steps, draws and swaps as it
// sees fit; with vsync a swap paces the loop, and a target frame rate below
// the display's is kept by sleeping between frames.
//
// Asleep (SetAsleep, e.g. while the app is paused) the loop does not pace:
// it waits in SDL until an event arrives (or a second passes) before the
// next frame, and that frame's real delta counts from the wake-up, so a
// long sleep is no long frame.
//
// An idle wait (WaitForEvents, e.g. on a still screen) is different: the
// next frame waits in SDL until an event arrives or the time is up, and that
// frame's real delta includes the wait, since the app's time ran on.
class SdlFrameLoop
{
public:
    // Gets this frame's events and real delta in seconds; returns false to stop.
    using FrameCallback = std::function<bool(double realDeltaSeconds, const FrameEvents& events)>;

    explicit SdlFrameLoop(IEventSource& events) : m_Events(events) {}

    // Frames per second to aim for; 0 or less leaves pacing to vsync alone.
    // May be changed at any time, also from inside the callback.
    void SetTargetFrameRate(int framesPerSecond) { m_TargetFrameRate = framesPerSecond; }
    int TargetFrameRate() const { return m_TargetFrameRate; }

    // While asleep, each frame waits for an event first. May be changed at
    // any time, also from inside the callback.
    void SetAsleep(bool asleep) { m_Asleep = asleep; }
    bool Asleep() const { return m_Asleep; }

    // Before the next frame only (not paced, unless asleep), wait up to
    // `seconds` for an event. May be called from inside the callback.
    void WaitForEvents(double seconds) { m_IdleWait = seconds; }

    // Returns after the callback returns false, or after the frame that
    // carried a quit event (so the game has handled the quit once).
    void Run(const FrameCallback& frame);

private:
    IEventSource& m_Events;
    int m_TargetFrameRate = 60;
    bool m_Asleep = false;
    double m_IdleWait = 0.0;
};

} // namespace platform
