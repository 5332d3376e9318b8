/*
 * Tries to lock the folder and turns a refusal into one line on the caller's stream, leaving the
 * exit status to the caller.
 */
#include "app/run/DataFolderGuard.h"

#include <string>

namespace app
{

std::optional<platform::DataFolderLock> LockDataFolder(const std::filesystem::path& folder,
                                                       std::ostream& errors)
{
    std::string reason;
    std::optional<platform::DataFolderLock> lock = platform::DataFolderLock::Take(folder, reason);
    if (!lock)
    {
        errors << "crumbleworks: the data folder " << folder.string() << " is in use (" << reason
               << "): one game per folder; close the other one or give another --data-dir\n";
    }
    // Empty after a refusal; RunDesktop holds a taken lock until its last flush.
    return lock;
}

} // namespace app
