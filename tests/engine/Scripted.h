#pragma once
// A component whose life-cycle callbacks log themselves and then run whatever
// the test hands them, for tests of game code that changes the scene from
// inside the engine's loops.

#include "TestLog.h"

#include "engine/core/Log.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace enginetest
{

class Scripted : public engine::Component
{
public:
    using Handler = std::function<void(Scripted&)>;

    Scripted(Log* log, std::string tag) : m_Log(log), m_Tag(std::move(tag)) {}

    const std::string& Tag() const { return m_Tag; }
    int Updates = 0;
    Handler WhenAwake;
    Handler WhenDisabled;
    Handler WhenDestroyed;

protected:
    void Awake() override { Run("Awake", WhenAwake); }
    void OnEnable() override { Write("OnEnable"); }
    void Update() override { ++Updates; }
    void OnDisable() override { Run("OnDisable", WhenDisabled); }
    void OnDestroy() override { Run("OnDestroy", WhenDestroyed); }

private:
    void Write(const char* what) { m_Log->push_back(m_Tag + "." + what); }
    void Run(const char* what, Handler& handler)
    {
        Write(what);
        if (handler)
        {
            const Handler once = std::exchange(handler, Handler()); // each handler acts once
            once(*this);
        }
    }

    Log* m_Log;
    std::string m_Tag;
};

// How often each line occurs in a log.
inline std::map<std::string, int> Counts(const Log& log)
{
    std::map<std::string, int> counts;
    for (const std::string& line : log)
    {
        ++counts[line];
    }
    return counts;
}

// Captures the engine's error lines while it lives.
class ErrorCapture
{
public:
    ErrorCapture()
    {
        engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view line)
            {
                if (level == engine::LogLevel::Error)
                {
                    Lines.emplace_back(line);
                }
            });
    }
    ~ErrorCapture() { engine::Log::SetSink({}); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    std::vector<std::string> Lines;
};

} // namespace enginetest
