/*
 * Queues a single quit event however often Quit is called, while counting each call.
 */
#include "platform/headless/RecordingApp.h"

#include "platform/headless/ScriptedEvents.h"

namespace platform
{

void RecordingApp::Quit()
{
    if (m_QuitCalls++ == 0 && m_Events)
    {
        m_Events->QueueQuit();
    }
}

} // namespace platform
