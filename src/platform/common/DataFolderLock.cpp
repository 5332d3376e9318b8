/*
 * Takes an exclusive flock on a file in the data folder and shares it between the holders in this
 * process. Take reuses a live Held from a map of weak pointers, or opens and locks the file and
 * records a new one. The last DataFolderLock to go destroys Held, which closes the descriptor.
 */
#include "platform/common/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform
{

struct DataFolderLock::Held
{
    int Fd = -1;
    ~Held()
    {
#ifndef __EMSCRIPTEN__
        if (Fd >= 0)
        {
            ::close(Fd); // releases the lock
        }
#endif
    }
};

#ifndef __EMSCRIPTEN__
namespace
{

std::mutex& HeldMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The folders this process holds, by their canonical path.
std::map<std::string, std::weak_ptr<DataFolderLock::Held>>& HeldFolders()
{
    static std::map<std::string, std::weak_ptr<DataFolderLock::Held>> folders;
    return folders;
}

} // namespace
#endif

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string& reason)
{
#ifdef __EMSCRIPTEN__
    (void)folder;
    (void)reason;
    return DataFolderLock(std::make_shared<Held>());
#else
    std::error_code error;
    // Resolves links and relative parts, so two spellings of one folder share a key.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, error);
    const std::string key = (error ? folder : canonical).string();
    const std::lock_guard guard(HeldMutex());
    auto& held = HeldFolders();
    if (const auto found = held.find(key); found != held.end())
    {
        // Needed because flock belongs to the open file: a second open in this process would be
        // refused like another program's.
        if (std::shared_ptr<Held> shared = found->second.lock())
        {
            return DataFolderLock(std::move(shared));
        }
    }
    const std::filesystem::path path = folder / FileName;
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and holding the
    // lock on.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        reason = "the lock file " + path.string() + " cannot be opened: " + std::strerror(errno);
        return std::nullopt;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        if (errno == EINTR)
        {
            continue;
        }
        const int cause = errno;
        ::close(fd);
        reason = cause == EWOULDBLOCK ? std::string("another Crumbleworks is using it")
                                      : "it cannot be locked: " + std::string(std::strerror(cause));
        return std::nullopt;
    }
    auto shared = std::make_shared<Held>();
    shared->Fd = fd;
    // Stored weakly, so the map does not keep the lock alive; this also replaces an expired entry.
    held[key] = shared;
    return DataFolderLock(std::move(shared));
#endif
}

} // namespace platform
