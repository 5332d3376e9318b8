/*
 * Holds one process-wide sink and hands it each message, or prints to stderr while the sink is
 * empty.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine
{

namespace
{
LogSink& Sink()
{
    static LogSink sink;
    return sink;
}
} // namespace

void Log::SetSink(LogSink sink)
{
    Sink() = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view message)
{
    if (Sink())
    {
        Sink()(level, message);
        return;
    }
    // The view need not be null-terminated, so the precision bounds the read.
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                 static_cast<int>(message.size()), message.data());
}

} // namespace engine
