#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// What stands at a name of the data folder.
enum class FileKind
{
    Missing, // nothing at all
    Regular, // a file (or a link to one)
    Other,   // a folder, a dangling link, a device, a FIFO...
};

// Whole-text files in the app's persistent data folder (the save file lives here).
// - A name is a plain file name inside the folder: empty names, names that
//   start with '.', and names holding '/', '\\' or NUL are rejected (every
//   operation fails on them), so no caller can reach outside the folder.
// - WriteText replaces the file atomically: after a crash the file holds
//   either its old or its new text, never a mix.
// - LastError() names the system's reason for the last failed call (for a
//   message to the player); empty when none is known.
class IFileStore
{
public:
    virtual ~IFileStore() = default;

    virtual bool Exists(std::string_view name) const = 0;
    // A rejected name reads as Other.
    virtual FileKind KindOf(std::string_view name) const
    {
        return Exists(name) ? FileKind::Regular : FileKind::Missing;
    }
    // The whole file; nullopt when it is missing, unreadable or the name is rejected.
    virtual std::optional<std::string> ReadText(std::string_view name) const = 0;
    // Creates or replaces the file; false on any failure (the old file is then untouched).
    virtual bool WriteText(std::string_view name, std::string_view text) = 0;
    // True when the file is gone afterwards (also when it never existed).
    virtual bool Delete(std::string_view name) = 0;
    // Moves a file to another name, replacing what was there; false on failure.
    virtual bool Rename(std::string_view from, std::string_view to)
    {
        const std::optional<std::string> text = ReadText(from);
        return text && WriteText(to, *text) && Delete(from);
    }
    // WriteText(name, text), after which the file's old content (when there
    // was one) is the file `previous`. False when `name` was not replaced;
    // `previousKept` says whether the old content reached `previous` (a lost
    // copy does not stop the write). Stores on disk do it without reading
    // the old file and with one flush of the folder for both.
    virtual bool ReplaceKeepingPrevious(std::string_view name, std::string_view text,
                                        std::string_view previous, bool& previousKept)
    {
        previousKept = false;
        if (const std::optional<std::string> old = ReadText(name))
        {
            previousKept = WriteText(previous, *old);
        }
        return WriteText(name, text);
    }
    virtual std::string LastError() const { return {}; }
    // True when the files are kept in memory: a write is a copy, too quick
    // to be worth handing to a thread.
    virtual bool KeepsInMemory() const { return false; }
};

} // namespace platform
