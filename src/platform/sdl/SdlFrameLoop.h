#pragma once

#include "platform/FrameEvents.h"

#include <functional>

namespace platform
{

class IEventSource;

// Runs frames until the app quits. Each frame: poll the platform's events,
// then call the frame callback with them and the real time since the
// previous frame (0 on the first). The callback draws and swaps; with vsync
// the swap paces the loop, and a target frame rate below the display's is
// kept by sleeping between frames.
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

    // Returns after the callback returns false, or after the frame that
    // carried a quit event (so the game has handled the quit once).
    void Run(const FrameCallback& frame);

private:
    IEventSource& m_Events;
    int m_TargetFrameRate = 60;
};

} // namespace platform
