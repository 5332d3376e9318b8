/*
 * Stores log messages in memory in the order they arrive, each with its level, until Clear is
 * called.
 */
#pragma once

#include "platform/ILog.h"

#include <string>
#include <vector>

namespace platform
{

enum class LogLevel
{
    Info,
    Error,
};

struct LogLine
{
    LogLevel Level = LogLevel::Info;
    std::string Text;
};

// Keeps every line for tests to inspect.
class CapturedLog final : public ILog
{
public:
    void Info(std::string_view message) override
    {
        m_Lines.push_back({LogLevel::Info, std::string(message)});
    }
    void Error(std::string_view message) override
    {
        m_Lines.push_back({LogLevel::Error, std::string(message)});
    }

    // Refers to the live list: later messages show up in it, but may move its elements.
    const std::vector<LogLine>& Lines() const { return m_Lines; }
    void Clear() { m_Lines.clear(); }

private:
    std::vector<LogLine> m_Lines;
};

} // namespace platform
