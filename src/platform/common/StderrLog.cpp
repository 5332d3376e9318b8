/*
 * Prints log messages to stderr, one formatted write per message.
 */
#include "platform/common/StderrLog.h"

#include <cstdio>

namespace platform
{

namespace
{
void WriteLine(const char* level, std::string_view message)
{
    // The view need not end in NUL, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(message.size()), message.data());
}
} // namespace

void StderrLog::Info(std::string_view message)
{
    WriteLine("info", message);
}

void StderrLog::Error(std::string_view message)
{
    WriteLine("error", message);
}

} // namespace platform
