/*
 * Finds the program's folder from the Linux link /proc/self/exe by dropping the file name from its
 * target.
 */
#include "platform/common/ExecutablePath.h"

#include <system_error>

namespace platform
{

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty())
    {
        return {};
    }
    return program.parent_path();
}

} // namespace platform
