#pragma once
// One game per data folder, as the run modes take it: the lock of the folder
// (DataFolderLock) before anything is read from it or played on it. A
// second program on a folder in use stops with one line naming the folder
// and exit status ExitFolderInUse.

#include "platform/common/DataFolderLock.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace app
{

inline constexpr int ExitFolderInUse = 2;

// The lock, or nullopt after the line on `errors`.
std::optional<platform::DataFolderLock> LockDataFolder(const std::filesystem::path& folder,
                                                       std::ostream& errors);

} // namespace app
