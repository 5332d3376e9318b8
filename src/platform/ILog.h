#pragma once

#include <string_view>

namespace platform
{

// The program's few log lines, at two levels.
class ILog
{
public:
    virtual ~ILog() = default;

    virtual void Info(std::string_view message) = 0;
    virtual void Error(std::string_view message) = 0;
};

} // namespace platform
