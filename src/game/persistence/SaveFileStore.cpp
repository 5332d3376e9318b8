/*
 * Reads and replaces the save file so that a good old save becomes the backup and an unreadable
 * one is set aside. ReadRecord is the common reading path (kind, text, decryption, JSON), and
 * IsGood, Learn and ExportJson rest on it. Write encrypts and passes on to WriteEncoded, where the
 * remembered m_State decides what happens to the old file. Write failures go through Fail into
 * m_WriteError, and oddities in the folder collect as notices until TakeNotices fetches them.
 */
#include "game/persistence/SaveFileStore.h"

#include "game/core/Platform.h"
#include "game/persistence/SavePassphrase.h"

#include <algorithm>
#include <utility>

namespace game
{

namespace
{

using platform::FileKind;

} // namespace

SaveFileStore::SaveFileStore(platform::IFileStore* files, SaveFileCodec codec)
    : m_Files(files), m_Codec(std::move(codec))
{
}

SaveFileStore SaveFileStore::FromPlatform()
{
    return SaveFileStore(Platform().Files, SaveFileCodec(Platform().Crypto, SavePassphrase()));
}

bool SaveFileStore::Exists(std::string_view name) const
{
    return m_Files != nullptr && m_Files->Exists(name);
}

// Decrypts but does not parse: the result may be empty or malformed JSON, and nullopt does not
// tell a missing file from a damaged one. ReadRecord covers both.
std::optional<std::string> SaveFileStore::ReadJson(std::string_view name) const
{
    if (!IsReady())
    {
        return std::nullopt;
    }
    const std::optional<std::string> text = m_Files->ReadText(name);
    return text ? m_Codec.Decode(*text) : std::nullopt;
}

std::optional<SaveFile> SaveFileStore::ReadRecord(std::string_view name, std::string* reason) const
{
    const auto refuse = [&](std::string why) -> std::optional<SaveFile>
    {
        if (reason != nullptr)
        {
            *reason = std::move(why);
        }
        return std::nullopt;
    };
    if (!IsReady())
    {
        return refuse("the save file cannot be read on this platform");
    }
    switch (m_Files->KindOf(name))
    {
    case FileKind::Missing:
        return refuse("there is no file");
    case FileKind::Other:
        return refuse("it is not a file (a folder, a dangling link or a device)");
    case FileKind::Regular:
        break;
    }
    const std::optional<std::string> text = m_Files->ReadText(name);
    if (!text)
    {
        return refuse("it cannot be read");
    }
    const std::optional<std::string> json = m_Codec.Decode(*text);
    if (!json)
    {
        return refuse("it does not decrypt (another build's pass phrase, or damage)");
    }
    if (json->empty())
    {
        return refuse("it holds an empty record");
    }
    std::string why;
    std::optional<SaveFile> file = ParseSaveFile(*json, &why);
    return file ? file : refuse(why);
}

bool SaveFileStore::IsGood(std::string_view name) const
{
    return ReadRecord(name).has_value();
}

std::vector<std::string> SaveFileStore::TakeNotices()
{
    return std::exchange(m_Notices, {});
}

// m_Noticed outlives TakeNotices, which empties just m_Notices, so a folder standing in the
// backup's place is reported at the first save and not at each later one.
void SaveFileStore::NoticeOnce(std::string_view name, const std::string& line)
{
    if (std::find(m_Noticed.begin(), m_Noticed.end(), name) == m_Noticed.end())
    {
        m_Noticed.emplace_back(name);
        m_Notices.push_back(line);
    }
}

bool SaveFileStore::Fail(std::string reason)
{
    m_WriteError = std::move(reason);
    return false;
}

// Costs a full read, decryption and parse of the file, so WriteEncoded calls it just while the
// state is Unknown. m_Files must not be null here.
SaveFileStore::SaveFileState SaveFileStore::Learn() const
{
    switch (m_Files->KindOf(FileName))
    {
    case FileKind::Missing:
        return SaveFileState::Missing;
    case FileKind::Other:
        return SaveFileState::Unknown; // nothing to keep: replacing it is all there is
    case FileKind::Regular:
        break;
    }
    return IsGood(FileName) ? SaveFileState::Good : SaveFileState::Unreadable;
}

bool SaveFileStore::KeepUnreadable()
{
    std::vector<std::string_view> slots;
    for (const std::string_view name : UnreadableNames)
    {
        if (m_Files->KindOf(name) == FileKind::Other)
        {
            NoticeOnce(name,
                       std::string(name) +
                           " in the data folder is not a file: no unreadable save is kept under that name");
            continue;
        }
        slots.push_back(name);
    }
    if (slots.empty())
    {
        return Fail("no place is left to keep the unreadable save file aside");
    }
    // The oldest generation drops out; each other moves one along.
    for (std::size_t i = slots.size() - 1; i > 0; --i)
    {
        // Runs from the oldest slot down so that no file is overwritten before it has moved: with
        // five slots .3 goes onto .4, .2 onto .3, .1 onto .2 and the unnumbered one onto .1, which
        // frees slots[0]. If a folder sits at .1, the list has four slots and the unnumbered file
        // moves to .2 instead.
        if (m_Files->KindOf(slots[i - 1]) == FileKind::Regular && !m_Files->Rename(slots[i - 1], slots[i]))
        {
            return Fail(m_Files->LastError());
        }
    }
    return m_Files->Rename(FileName, slots[0]) || Fail(m_Files->LastError());
}

bool SaveFileStore::Write(std::string_view jsonText)
{
    if (!IsReady())
    {
        return Fail("the save file cannot be written on this platform");
    }
    const std::optional<std::string> text = m_Codec.Encode(jsonText);
    if (!text)
    {
        return Fail("the record could not be encrypted");
    }
    return WriteEncoded(*text);
}

bool SaveFileStore::WriteEncoded(std::string_view fileText)
{
    if (m_Files == nullptr)
    {
        return Fail("the save file cannot be written on this platform");
    }
    // Learn can answer Unknown again when the name is taken by something that is not a file; such
    // a name is written to directly, like a missing one.
    if (m_State == SaveFileState::Unknown)
    {
        m_State = Learn();
    }
    bool written = false;
    switch (m_State)
    {
    case SaveFileState::Good:
    {
        bool kept = false;
        // kept tells whether the backup was made. A save without a backup still counts as written,
        // so a folder in the backup's place costs a notice and not the save.
        written = m_Files->ReplaceKeepingPrevious(FileName, fileText, BackupName, kept);
        if (written && !kept && m_Files->KindOf(BackupName) == FileKind::Other)
        {
            NoticeOnce(BackupName, std::string(BackupName) +
                                       " in the data folder is not a file: the previous save cannot be kept "
                                       "as the backup");
        }
        break;
    }
    case SaveFileState::Unreadable:
        if (!KeepUnreadable())
        {
            return false; // never replace what could not be read before it is safe
        }
        // Set before the write: the unreadable file has already left this name, so if WriteText
        // fails the next attempt must not shift the generations again.
        m_State = SaveFileState::Missing;
        written = m_Files->WriteText(FileName, fileText);
        break;
    case SaveFileState::Missing:
    case SaveFileState::Unknown:
        written = m_Files->WriteText(FileName, fileText);
        break;
    }
    if (!written)
    {
        return Fail(m_Files->LastError().empty() ? std::string("the write failed") : m_Files->LastError());
    }
    m_State = SaveFileState::Good;
    m_WriteError.clear();
    return true;
}

bool SaveFileStore::Delete()
{
    if (m_Files == nullptr)
    {
        return false;
    }
    const bool file = m_Files->Delete(FileName);
    // Both deletions run whatever the first returns. If the save file could not be removed,
    // Unknown makes the next write look at the disk again.
    const bool backup = m_Files->Delete(BackupName);
    m_State = file ? SaveFileState::Missing : SaveFileState::Unknown;
    return file && backup;
}

std::optional<std::string> SaveFileStore::ExportJson(std::string& error, std::string* note) const
{
    if (!IsReady())
    {
        error = "the save file cannot be read on this platform";
        return std::nullopt;
    }
    std::string why;
    if (const std::optional<SaveFile> file = ReadRecord(FileName, &why))
    {
        // Written anew from the parsed record, not copied, so defaults for missing records appear
        // in the export and unknown keys do not.
        return SaveFileJson(*file, 2) + "\n";
    }
    const bool missing = m_Files->KindOf(FileName) == FileKind::Missing;
    if (const std::optional<SaveFile> backup = ReadRecord(BackupName))
    {
        if (note != nullptr)
        {
            *note = missing ? "the save file is missing: its backup was exported"
                            : "the save file cannot be read (" + why + "): its backup was exported";
        }
        return SaveFileJson(*backup, 2) + "\n";
    }
    error = missing ? "there is no save file yet (play first)"
                    : "the save file cannot be read (" + why + "), nor its backup";
    return std::nullopt;
}

bool SaveFileStore::ImportJson(std::string_view jsonText, std::string& error)
{
    std::string reason;
    const std::optional<SaveFile> file = ParseWholeSave(jsonText, reason);
    if (!file)
    {
        error = "not a whole save: " + reason;
        return false;
    }
    // The parsed record is written and not the given text, so the file gets the usual compact form
    // and key order.
    if (!Write(SaveFileJson(*file)))
    {
        error = "the save file could not be written: " + m_WriteError;
        return false;
    }
    return true;
}

} // namespace game
