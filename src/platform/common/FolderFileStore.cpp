/*
 * Stores texts as files in one folder, addressed by plain names that are checked before they are
 * used on disk. Writes go to a temp file first and are renamed over the target; after a success,
 * stray temp files of that name are swept. Changing operations that return false leave the cause
 * in m_LastError, and those that report through Failed clear errno first.
 */
#include "platform/common/FolderFileStore.h"

#include "platform/FileName.h"
#include "platform/common/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform
{

FolderFileStore::FolderFileStore(std::filesystem::path folder, Flush flush)
    : m_Folder(std::move(folder)), m_Flush(flush)
{
}

void FolderFileStore::SweepOnce(std::string_view name)
{
    // The insert succeeds only the first time a name is seen, so later saves skip listing the
    // folder.
    if (m_Swept.insert(std::string(name)).second)
    {
        RemoveStrayTempFiles(m_Folder / name);
    }
}

bool FolderFileStore::IsPlainName(std::string_view name)
{
    return CheckFileName(name).empty();
}

bool FolderFileStore::Exists(std::string_view name) const
{
    return KindOf(name) == FileKind::Regular;
}

FileKind FolderFileStore::KindOf(std::string_view name) const
{
    if (!IsPlainName(name))
    {
        // Reported as Other, not Missing, so a refused name does not look like one free to be
        // created.
        return FileKind::Other;
    }
    const std::filesystem::path path = m_Folder / name;
    struct stat info
    {
    };
    // With stat, a dangling link would give ENOENT and pass for Missing; lstat sees the link
    // itself.
    if (::lstat(path.c_str(), &info) != 0)
    {
        return errno == ENOENT ? FileKind::Missing : FileKind::Other;
    }
    // A link counts as what it leads to; a dangling one is no file.
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0)
    {
        return FileKind::Other;
    }
    return S_ISREG(info.st_mode) ? FileKind::Regular : FileKind::Other;
}

std::optional<std::string> FolderFileStore::ReadText(std::string_view name) const
{
    if (KindOf(name) != FileKind::Regular)
    {
        return std::nullopt; // never block on a FIFO or read a device
    }
    return ReadWholeFile(m_Folder / name);
}

bool FolderFileStore::Failed(const char* fallback)
{
    // An errno of 0 means no system call gave a cause, so the fallback text is used. The constant
    // false lets callers return this call directly.
    m_LastError = errno != 0 ? std::strerror(errno) : fallback;
    return false;
}

bool FolderFileStore::WriteText(std::string_view name, std::string_view text)
{
    if (!IsPlainName(name))
    {
        m_LastError = "not a plain file name";
        return false;
    }
    errno = 0;
    const std::filesystem::path path = m_Folder / name;
    const std::optional<std::filesystem::path> temp = WriteTempFile(path, text, m_Flush);
    // Uses the two halves instead of WriteFileAtomically, which would sweep after every write.
    if (!temp || !CommitTempFile(*temp, path, m_Flush))
    {
        return Failed("the write failed");
    }
    SweepOnce(name);
    return true;
}

bool FolderFileStore::Delete(std::string_view name)
{
    if (!IsPlainName(name))
    {
        m_LastError = "not a plain file name";
        return false;
    }
    std::error_code error;
    // Removing a file that is not there sets no error, so deleting a missing name succeeds.
    std::filesystem::remove(m_Folder / name, error);
    if (error)
    {
        m_LastError = error.message();
    }
    return !error;
}

bool FolderFileStore::Rename(std::string_view from, std::string_view to)
{
    if (!IsPlainName(from) || !IsPlainName(to))
    {
        m_LastError = "not a plain file name";
        return false;
    }
    errno = 0;
    if (::rename((m_Folder / from).c_str(), (m_Folder / to).c_str()) != 0)
    {
        return Failed("the rename failed");
    }
    return m_Flush == Flush::None || SyncFolderOf(m_Folder / to) || Failed("the folder could not be flushed");
}

bool FolderFileStore::KeepPrevious(const std::filesystem::path& path, const std::filesystem::path& previous)
{
    // link refuses a name that exists, so the old file gets a fresh temp name first and is then
    // renamed over previous. The file at path stays in place throughout.
    const std::filesystem::path link = UniqueTempPathOf(previous);
    if (::link(path.c_str(), link.c_str()) == 0)
    {
        if (::rename(link.c_str(), previous.c_str()) == 0)
        {
            return true;
        }
        ::unlink(link.c_str());
        return false;
    }
    // No hard links here: a copy of its own (flushed by WriteTempFile).
    const std::optional<std::string> old = ReadWholeFile(path);
    const std::optional<std::filesystem::path> temp =
        old ? WriteTempFile(previous, *old, m_Flush) : std::nullopt;
    if (!temp)
    {
        return false;
    }
    // The folder is not flushed here; the caller's flush after its own rename covers this one too.
    if (::rename(temp->c_str(), previous.c_str()) != 0)
    {
        ::unlink(temp->c_str());
        return false;
    }
    return true;
}

bool FolderFileStore::ReplaceKeepingPrevious(std::string_view name, std::string_view text,
                                             std::string_view previous, bool& previousKept)
{
    previousKept = false;
    if (!IsPlainName(name) || !IsPlainName(previous))
    {
        m_LastError = "not a plain file name";
        return false;
    }
    const std::filesystem::path path = m_Folder / name;
    errno = 0;
    // The new text is complete before either existing file is touched, so a failure here leaves
    // both as they were.
    const std::optional<std::filesystem::path> temp = WriteTempFile(path, text, m_Flush); // flush 1
    if (!temp)
    {
        return Failed("the write failed");
    }
    // With A in name, B in previous and C as text, previous ends up with A and name with C. On a
    // first save there is nothing to keep. A failed keep does not stop the replacement; it only
    // leaves previousKept false.
    if (KindOf(name) == FileKind::Regular)
    {
        previousKept = KeepPrevious(path, m_Folder / previous);
    }
    if (::rename(temp->c_str(), path.c_str()) != 0)
    {
        const int error = errno;
        ::unlink(temp->c_str());
        errno = error;
        return Failed("the rename failed");
    }
    // Both names lie in the same folder, so one flush serves both.
    if (m_Flush == Flush::ToDisk && !SyncFolderOf(path)) // flush 2, for both renames
    {
        return Failed("the folder could not be flushed");
    }
    SweepOnce(name);
    SweepOnce(previous);
    return true;
}

} // namespace platform
