/*
 * Queues a frame's input, then passes its pause and quit events on in order; a quit event and a
 * run that ends by itself share one flag.
 */
#include "app/run/FrameEventDelivery.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace app
{

void FrameEventDelivery::Deliver(const platform::FrameEvents& events)
{
    m_Input.Feed(events.Input);
    for (const platform::AppEvent& event : events.App)
    {
        if (event.Type == platform::AppEventType::Pause)
        {
            m_Engine.NotifyApplicationPause(event.Paused);
        }
        else if (event.Type == platform::AppEventType::Quit)
        {
            FinishQuit();
        }
    }
}

void FrameEventDelivery::FinishQuit()
{
    if (!m_QuitDelivered)
    {
        // Set before the call, so re-entering here during the notification does nothing.
        m_QuitDelivered = true;
        m_Engine.NotifyApplicationQuit();
    }
}

} // namespace app
