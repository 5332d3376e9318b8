/*
 * Reads whole files and replaces them through a temp file in the same folder, using POSIX calls.
 * WriteFileAtomically runs WriteTempFile, CommitTempFile and the sweep in that order and stops at
 * the first step that fails. TempPrefixOf and TempSuffix shape the temp names and IsTempNameOf
 * recognises that shape in a folder listing, so the three must change together. Failing write
 * steps leave their cause in errno, which is why it is saved around clean-up calls.
 */
#include "platform/common/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <system_error>
#include <unistd.h>

namespace platform
{

namespace
{

constexpr std::string_view TempSuffix = ".tmp";

// Loops because write may take fewer bytes than asked: of 10 bytes with 4 taken, data moves on by
// 4 and left becomes 6. Empty text makes no call and succeeds.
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

// Makes a rename inside the folder durable. File systems that cannot flush a
// folder say EINVAL; that is no failure of ours. Any other error is.
bool SyncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent path, which open would refuse; "." stands for the
    // current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// A name no other write uses: process id, a per-process count and a random
// part (a reused process id of an earlier run draws another).
std::string UniqueToken()
{
    static const std::uint32_t Salt = std::random_device{}();
    static std::atomic<std::uint32_t> Count{0};
    // With a 64-bit long the token needs at most 16 + 1 + 8 + 1 + 8 characters and the terminator,
    // 35 in all, so it is not cut short.
    char token[48];
    std::snprintf(token, sizeof token, "%lx-%x-%x", static_cast<unsigned long>(::getpid()),
                  Count.fetch_add(1, std::memory_order_relaxed), Salt);
    return token;
}

std::string TempPrefixOf(const std::filesystem::path& path)
{
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) of "." + name.
    std::string prefix(1, '.');
    prefix += path.filename().string();
    prefix += '.';
    return prefix;
}

// Temp names of `path`: the prefix, a token without dots, the suffix.
bool IsTempNameOf(const std::string& name, const std::string& prefix)
{
    // The <= demands a token of at least one character and keeps the lengths below from wrapping.
    // For ".a.json." (8) and ".tmp" (4) a name needs 13 characters or more.
    if (name.size() <= prefix.size() + TempSuffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - TempSuffix.size(), TempSuffix.size(), TempSuffix) != 0)
    {
        return false;
    }
    const std::string_view token =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - TempSuffix.size());
    // A dot means the temp file belongs to another target: the prefix ".a." of "a" also begins
    // ".a.json.1-0-2.tmp", but the rest, "json.1-0-2", has a dot.
    return token.find('.') == std::string_view::npos;
}

} // namespace

std::filesystem::path UniqueTempPathOf(const std::filesystem::path& path)
{
    return path.parent_path() / (TempPrefixOf(path) + UniqueToken() + std::string(TempSuffix));
}

bool SyncFolderOf(const std::filesystem::path& path)
{
    return SyncFolder(path.parent_path());
}

std::optional<std::filesystem::path> WriteTempFile(const std::filesystem::path& path, std::string_view text,
                                                   Flush flush)
{
    // Only a name already taken leads to another round; any other open error returns at once.
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        std::filesystem::path temp = UniqueTempPathOf(path);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0)
        {
            if (errno == EEXIST)
            {
                continue; // someone else's file: draw another name, never reuse it
            }
            return std::nullopt;
        }
        // The content must be on disk before the rename, or a power loss could leave the new name
        // on incomplete data.
        const bool ok = WriteAll(fd, text) && (flush == Flush::None || ::fsync(fd) == 0);
        // Saved now because close may overwrite the cause of a failed write or fsync.
        int error = errno;
        const bool closed = ::close(fd) == 0;
        if (!ok || !closed)
        {
            // When the write went well, the failure is that of close, and errno still holds it.
            error = ok ? errno : error;
            ::unlink(temp.c_str());
            errno = error; // the cause, for the caller's message
            return std::nullopt;
        }
        return temp;
    }
    return std::nullopt;
}

bool CommitTempFile(const std::filesystem::path& temp, const std::filesystem::path& path, Flush flush)
{
    if (::rename(temp.c_str(), path.c_str()) != 0)
    {
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    return flush == Flush::None || SyncFolder(path.parent_path());
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, Flush flush)
{
    const std::optional<std::filesystem::path> temp = WriteTempFile(path, text, flush);
    if (!temp || !CommitTempFile(*temp, path, flush))
    {
        return false;
    }
    // By now this write's own temp file has been renamed away, so the sweep finds only those of
    // other writes. Its outcome does not change the result.
    RemoveStrayTempFiles(path);
    return true;
}

// A folder that cannot be listed gives an empty list, and an error midway ends the listing with
// what was found so far.
std::vector<std::filesystem::path> TempFilesOf(const std::filesystem::path& path)
{
    const std::string prefix = TempPrefixOf(path);
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (IsTempNameOf(name, prefix) && it->is_regular_file(error))
        {
            found.emplace_back(it->last_write_time(error), it->path());
        }
    }
    // Pairs compare by time first, then by path, so files with equal times still come in a fixed
    // order.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> paths;
    for (auto& entry : found)
    {
        paths.push_back(std::move(entry.second));
    }
    return paths;
}

void RemoveStrayTempFiles(const std::filesystem::path& path, std::chrono::seconds minAge)
{
    // Uses the file clock so that it compares directly with last_write_time. With a minAge of 60
    // seconds, a file written 61 seconds ago goes and one written 59 seconds ago stays.
    const auto cutoff = std::filesystem::file_time_type::clock::now() - minAge;
    for (const std::filesystem::path& temp : TempFilesOf(path))
    {
        std::error_code error;
        // On failure last_write_time returns the smallest time, which would pass as very old; the
        // error check keeps such a file.
        if (std::filesystem::last_write_time(temp, error) <= cutoff && !error)
        {
            std::filesystem::remove(temp, error);
        }
    }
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
        // Read until 0 marks the end, without asking for the size first. An empty file therefore
        // gives an empty string, not nullopt.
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
