#pragma once
// The engine's log: a sink the app can replace (the platform's log, a test
// capture). Without one, lines go to stderr. Main thread only.

#include <functional>
#include <string_view>

namespace engine
{

enum class LogLevel
{
    Info,
    Error,
};

using LogSink = std::function<void(LogLevel, std::string_view)>;

struct Log
{
    // An empty sink restores the stderr default.
    static void SetSink(LogSink sink);
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
};

} // namespace engine
