/*
 * Writes each message as one prefixed line to the browser's console.
 */
#include "platform/web/WebLog.h"

#include <emscripten.h>

#include <string>

namespace
{
EM_JS(void, CwConsoleLine, (int error, const char* text), {
    const line = 'crumbleworks: ' + UTF8ToString(text);
    if (error)
        console.error(line);
    else
        console.log(line);
});
} // namespace

namespace platform
{

void WebLog::Info(std::string_view message)
{
    // A string_view need not end in a zero byte, which UTF8ToString reads up to, so the text is
    // copied into a string first.
    CwConsoleLine(0, std::string(message).c_str());
}

void WebLog::Error(std::string_view message)
{
    CwConsoleLine(1, std::string(message).c_str());
}

} // namespace platform
