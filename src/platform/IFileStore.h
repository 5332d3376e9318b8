#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// Whole-text files in the app's persistent data folder (the save file lives here).
// - A name is a plain file name inside the folder: empty names, names that
//   start with '.', and names holding '/', '\\' or NUL are rejected (every
//   operation fails on them), so no caller can reach outside the folder.
// - WriteText replaces the file atomically: after a crash the file holds
//   either its old or its new text, never a mix.
class IFileStore
{
public:
    virtual ~IFileStore() = default;

    virtual bool Exists(std::string_view name) const = 0;
    // The whole file; nullopt when it is missing, unreadable or the name is rejected.
    virtual std::optional<std::string> ReadText(std::string_view name) const = 0;
    // Creates or replaces the file; false on any failure (the old file is then untouched).
    virtual bool WriteText(std::string_view name, std::string_view text) = 0;
    // True when the file is gone afterwards (also when it never existed).
    virtual bool Delete(std::string_view name) = 0;
};

} // namespace platform
