#pragma once

#include "platform/ILog.h"

namespace platform
{

// Writes each line to stderr, prefixed with its level.
class StderrLog final : public ILog
{
public:
    void Info(std::string_view message) override;
    void Error(std::string_view message) override;
};

} // namespace platform
