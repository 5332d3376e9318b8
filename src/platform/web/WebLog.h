#pragma once

#include "platform/ILog.h"

namespace platform
{

// The log in the browser's console: Info as console.log, Error as console.error.
class WebLog final : public ILog
{
public:
    void Info(std::string_view message) override;
    void Error(std::string_view message) override;
};

} // namespace platform
