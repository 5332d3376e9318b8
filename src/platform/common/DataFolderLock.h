#pragma once
// DataFolderLock: one game per data folder. An advisory lock (flock) on the
// file "crumbleworks.lock" in the folder, held as long as this object: a
// second program on the same folder cannot take it, and the kernel releases
// it when the process ends, however it ends, so a crash never leaves the
// folder locked. The lock file itself stays (it holds nothing).
// Within one process the lock is shared: taking it again for a folder this
// process already holds succeeds.
// In the browser there is no such lock (the page has its own one-tab rule):
// Take always succeeds there.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform
{

class DataFolderLock
{
public:
    static constexpr const char* FileName = "crumbleworks.lock";

    // The lock, or nullopt with the reason (another program holds it, or the
    // lock file cannot be made).
    static std::optional<DataFolderLock> Take(const std::filesystem::path& folder, std::string& reason);

    struct Held; // the open lock file, shared by the holders in this process

private:
    explicit DataFolderLock(std::shared_ptr<Held> held) : m_Held(std::move(held)) {}

    std::shared_ptr<Held> m_Held;
};

} // namespace platform
