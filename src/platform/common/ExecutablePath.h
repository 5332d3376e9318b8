#pragma once
// Where the running program lives, so it can find what ships beside it
// whatever the current folder is.

#include <filesystem>

namespace platform
{

// The folder of the running executable (symbolic links resolved), or an
// empty path when the system does not say.
std::filesystem::path ExecutableFolder();

} // namespace platform
