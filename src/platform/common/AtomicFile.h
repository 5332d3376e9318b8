#pragma once
// Whole-file reads and crash-safe whole-file writes.
// A write goes to a temp file next to the target ("." + name + ".tmp"), is
// flushed to disk (fsync), then renamed over the target, so the target holds
// either its old or its new content whatever moment the process dies at.
// A temp file left by a crash is ignored by readers and overwritten by the next write.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform
{

std::filesystem::path TempPathFor(const std::filesystem::path& path);

// WriteTempFile then CommitTempFile. False on any failure; the target is then unchanged.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text);
// The two halves of WriteFileAtomically, apart so tests can stop in between.
bool WriteTempFile(const std::filesystem::path& path, std::string_view text);
bool CommitTempFile(const std::filesystem::path& path);

// The whole content of a regular file; nullopt when missing or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace platform
