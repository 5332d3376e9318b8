#include "platform/sdl/SdlFrameLoop.h"

#include "platform/IEventSource.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace platform
{

namespace
{
// The longest sleep between two looks at the loop's state while asleep.
constexpr int AsleepWaitMilliseconds = 1000;
} // namespace

void SdlFrameLoop::Run(const FrameCallback& frame)
{
    using Clock = std::chrono::steady_clock;
    FrameEvents events;
    Clock::time_point previous = Clock::now();
    Clock::time_point deadline = previous;
    bool first = true;
    for (;;)
    {
        if (m_Asleep)
        {
            SDL_WaitEventTimeout(nullptr, AsleepWaitMilliseconds); // leaves the event queued
            previous = Clock::now();                               // the sleep is no frame time
            deadline = previous;
        }
        const Clock::time_point start = Clock::now();
        const double delta = first ? 0.0 : std::chrono::duration<double>(start - previous).count();
        previous = start;
        first = false;

        events.Clear();
        m_Events.PollEvents(events);
        const bool quit = std::any_of(events.App.begin(), events.App.end(),
                                      [](const AppEvent& event) { return event.Type == AppEventType::Quit; });
        if (!frame(delta, events) || quit)
        {
            return;
        }

        const double idleWait = m_IdleWait;
        m_IdleWait = 0.0;
        if (idleWait > 0.0 && !m_Asleep)
        {
            // Whole milliseconds, rounded up: waking a hair early would only
            // make another short wait.
            const double milliseconds = std::ceil(idleWait * 1000.0);
            SDL_WaitEventTimeout(nullptr,
                                 static_cast<int>(std::min(milliseconds, 1e9))); // leaves the event queued
            deadline = Clock::now(); // the pacing grid starts anew from here
        }
        else if (m_TargetFrameRate > 0 && !m_Asleep)
        {
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / m_TargetFrameRate));
            // Aim at a steady grid of frame times, but never try to catch up on
            // frames already missed: that would burst several frames at once.
            deadline = std::max(deadline + period, Clock::now() - period);
            std::this_thread::sleep_until(deadline);
        }
    }
}

} // namespace platform
