#include "platform/common/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{

namespace
{

bool WriteAll(int fd, std::string_view text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a rename inside the folder durable. Best effort: some file systems
// refuse fsync on folders, and the rename itself has already happened.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::filesystem::path TempPathFor(const std::filesystem::path& path)
{
    return path.parent_path() / ("." + path.filename().string() + ".tmp");
}

bool WriteTempFile(const std::filesystem::path& path, std::string_view text)
{
    const std::filesystem::path temp = TempPathFor(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        return false;
    }
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed)
    {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool CommitTempFile(const std::filesystem::path& path)
{
    const std::filesystem::path temp = TempPathFor(path);
    if (::rename(temp.c_str(), path.c_str()) != 0)
    {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text)
{
    return WriteTempFile(path, text) && CommitTempFile(path);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return std::nullopt;
    }
    std::string text;
    char buffer[16 * 1024];
    for (;;)
    {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
        {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

} // namespace platform
