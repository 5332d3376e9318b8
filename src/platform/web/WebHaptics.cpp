/*
 * Sends fixed-length vibrations, in milliseconds, to the browser; support is tested once at
 * construction, and a pulse needs both that and the active flag.
 */
#include "platform/web/WebHaptics.h"

#include <emscripten.h>

namespace
{
EM_JS(int, CwCanVibrate, (),
      { return typeof navigator != 'undefined' && typeof navigator.vibrate == 'function'; });
EM_JS(void, CwVibrate, (int milliseconds), {
    try
    {
        // An exception from the browser is swallowed, so a failed vibration never disturbs the
        // caller.
        navigator.vibrate(milliseconds);
    }
    catch (e)
    {
    }
});
} // namespace

namespace platform
{

WebHaptics::WebHaptics() : m_Supported(CwCanVibrate() != 0) {}

void WebHaptics::MediumImpact()
{
    if (m_Supported && m_Active)
    {
        CwVibrate(20); // a short tap
    }
}

void WebHaptics::Vibrate()
{
    if (m_Supported && m_Active)
    {
        CwVibrate(400);
    }
}

} // namespace platform
