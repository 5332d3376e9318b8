#include "platform/web/WebApp.h"

#include "platform/ILog.h"
#include "platform/web/WebEventSource.h"

#include <emscripten.h>

#include <string>

namespace
{
// Only web links leave the page; the new tab gets no handle on this one.
EM_JS(int, CwOpenInNewTab, (const char* uri), {
    const text = UTF8ToString(uri);
    const lower = text.toLowerCase();
    if (!lower.startsWith('http://') && !lower.startsWith('https://'))
        return 0;
    window.open(text, '_blank', 'noopener,noreferrer');
    return 1;
});
} // namespace

namespace platform
{

void WebApp::OpenUri(std::string_view uri)
{
    const std::string text(uri);
    if (CwOpenInNewTab(text.c_str()) == 0)
    {
        m_Log.Error("cannot open '" + text + "' in the browser: only http and https links open");
    }
}

void WebApp::Quit()
{
    if (!m_QuitRequested)
    {
        m_QuitRequested = true;
        m_Events.PushQuit();
    }
}

} // namespace platform
