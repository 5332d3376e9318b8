/*
 * Judges an output path before anything is written to it, answering with an empty string or the
 * reason to refuse. The path's own file type is checked first, then whether it leads to the save
 * file or its backup; the disk is only looked at, never changed.
 */
#include "app/run/OutputTarget.h"

#include "game/persistence/SaveFileStore.h"

#include <sys/stat.h>
#include <system_error>

namespace app
{

namespace
{

// Whether two paths name one file (or would, once made).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    // Compares the files on disk, so two hard links to one file match though their paths differ. A
    // file that does not exist yet cannot match here and is left to the path comparison below.
    if (std::filesystem::equivalent(a, b, error) && !error)
    {
        return true;
    }
    // Resolves the part of the path that exists and tidies the rest, so "a/../b" and "b" come out
    // equal even before b is made.
    const std::filesystem::path left = std::filesystem::weakly_canonical(a, error);
    if (error)
    {
        return false;
    }
    const std::filesystem::path right = std::filesystem::weakly_canonical(b, error);
    return !error && left == right;
}

} // namespace

std::string CheckOutputTarget(const std::string& path, const std::filesystem::path& dataFolder)
{
    struct stat info
    {
    };
    // lstat describes a link itself; stat would follow it and report the target's type. When
    // nothing is at the path the call fails, and only the save check remains.
    if (::lstat(path.c_str(), &info) == 0)
    {
        const char* what = S_ISLNK(info.st_mode)                            ? "a symbolic link"
                           : S_ISDIR(info.st_mode)                          ? "a folder"
                           : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                           : S_ISFIFO(info.st_mode)                         ? "a FIFO"
                           : S_ISSOCK(info.st_mode)                         ? "a socket"
                                                                            : nullptr;
        if (what != nullptr)
        {
            return "'" + path + "' is " + what + ", not a file: only a file is replaced (name another)";
        }
    }
    if (!dataFolder.empty())
    {
        for (const std::string_view name : {game::SaveFileStore::FileName, game::SaveFileStore::BackupName})
        {
            if (SameFile(path, dataFolder / name))
            {
                return "'" + path + "' is the game's " +
                       (name == game::SaveFileStore::FileName ? "save file" : "save file's backup") +
                       ": writing there would destroy it (name another file)";
            }
        }
    }
    return {};
}

} // namespace app
