#pragma once
// Whole-file reads and crash-safe whole-file writes.
//
// A write goes to a temp file of its own next to the target
// ("." + name + "." + token + ".tmp", created exclusively and never through a
// link), is flushed to disk (fsync), then renamed over the target, and the
// folder is flushed so the rename itself survives a power loss. The target
// holds either its old or its new content whatever moment the process dies
// at, and two writers never share a temp file. A failed write removes its
// temp file. Temp files left by a crash are ignored by readers and swept by
// a later successful write once they are older than StrayTempFileAge.
//
// Flush::None keeps the atomic replace but skips the flushes: for a scratch
// folder that goes with the process, where no power loss can ask for it.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{

// A temp file younger than this may still belong to a write in progress
// (another process on the same folder), so sweeping leaves it alone.
inline constexpr std::chrono::seconds StrayTempFileAge{60};

enum class Flush
{
    ToDisk,
    None,
};

// WriteTempFile then CommitTempFile, then a sweep of stray temp files of the
// target. False on any failure; the target is then unchanged and no temp
// file of this write is left.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         Flush flush = Flush::ToDisk);

// The two halves of WriteFileAtomically, apart so tests can stop in between.
// WriteTempFile: a new temp file for `path` holding `text`, flushed to disk;
// its path, or nullopt (and nothing left behind) on failure.
std::optional<std::filesystem::path> WriteTempFile(const std::filesystem::path& path, std::string_view text,
                                                   Flush flush = Flush::ToDisk);
// Renames `temp` over `path` and flushes the folder; on failure removes `temp`.
bool CommitTempFile(const std::filesystem::path& temp, const std::filesystem::path& path,
                    Flush flush = Flush::ToDisk);

// A temp name of `path` no other write uses (it does not exist yet).
std::filesystem::path UniqueTempPathOf(const std::filesystem::path& path);
// Flushes the folder of `path`, so renames in it survive a power loss.
bool SyncFolderOf(const std::filesystem::path& path);
// On failure the functions above leave the cause in errno.

// The temp files of `path` now in its folder (finished or not), oldest first.
std::vector<std::filesystem::path> TempFilesOf(const std::filesystem::path& path);
// Removes the temp files of `path` last written longer than `minAge` ago.
void RemoveStrayTempFiles(const std::filesystem::path& path, std::chrono::seconds minAge = StrayTempFileAge);

// The whole content of a regular file; nullopt when missing or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace platform
