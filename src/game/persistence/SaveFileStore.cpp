/*
 * Moves save text between JSON and up to three files, and decides what may be overwritten. Reading
 * goes from IFileStore through the codec to JSON; writing goes the other way. Write judges the old
 * file before replacing it: a good one becomes the backup, an unreadable one is copied aside.
 * ExportJson and ImportJson go through ParseSaveFile and SaveFileJson, so only text that parses as
 * a record passes through them.
 */
#include "game/persistence/SaveFileStore.h"

#include "game/core/Platform.h"
#include "game/persistence/SavePassphrase.h"

#include <utility>

namespace game
{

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

std::optional<std::string> SaveFileStore::ReadJson(std::string_view name) const
{
    if (!IsReady())
    {
        return std::nullopt;
    }
    const std::optional<std::string> text = m_Files->ReadText(name);
    return text ? m_Codec.Decode(*text) : std::nullopt;
}

bool SaveFileStore::IsGood(std::string_view name) const
{
    const std::optional<std::string> json = ReadJson(name);
    // Decoding alone is not enough: text that decodes but does not parse as a record counts as
    // bad.
    return json && !json->empty() && ParseSaveFile(*json).has_value();
}

bool SaveFileStore::Write(std::string_view jsonText)
{
    if (!IsReady())
    {
        return false;
    }
    // Encoded before any file is touched, so a failure here leaves all three as they were.
    const std::optional<std::string> text = m_Codec.Encode(jsonText);
    if (!text)
    {
        return false;
    }
    if (m_Files->Exists(FileName))
    {
        const std::optional<std::string> old = m_Files->ReadText(FileName);
        if (!old)
        {
            return false; // it cannot even be read as text: leave it be rather than lose it
        }
        // Judges the very text just read, and that same text, still encoded, is what gets copied
        // below.
        const std::optional<std::string> oldJson = m_Codec.Decode(*old);
        if (oldJson && !oldJson->empty() && ParseSaveFile(*oldJson))
        {
            m_Files->WriteText(BackupName, *old); // a lost backup does not stop the save
        }
        else if (!m_Files->WriteText(UnreadableName, *old))
        {
            return false; // never replace what could not be read before it is safe
        }
    }
    return m_Files->WriteText(FileName, *text);
}

bool SaveFileStore::Delete()
{
    if (m_Files == nullptr)
    {
        return false;
    }
    // Both deletions run before their results are combined; joining the calls with && would skip
    // the backup when the first one fails.
    const bool file = m_Files->Delete(FileName);
    const bool backup = m_Files->Delete(BackupName);
    return file && backup;
}

std::optional<std::string> SaveFileStore::ExportJson(std::string& error) const
{
    if (!IsReady())
    {
        error = "the save file cannot be read on this platform";
        return std::nullopt;
    }
    if (!Exists(FileName))
    {
        error = "there is no save file yet (play first)";
        return std::nullopt;
    }
    // The save file comes first; a name that is missing, undecodable, empty or unparsable just
    // moves the loop on.
    for (const std::string_view name : {FileName, BackupName})
    {
        if (const std::optional<std::string> json = ReadJson(name); json && !json->empty())
        {
            if (const std::optional<SaveFile> file = ParseSaveFile(*json))
            {
                return SaveFileJson(*file, 2) + "\n";
            }
        }
    }
    error = "the save file cannot be read (another build's pass phrase, or damaged), nor its backup";
    return std::nullopt;
}

bool SaveFileStore::ImportJson(std::string_view jsonText, std::string& error)
{
    std::string reason;
    const std::optional<SaveFile> file = ParseSaveFile(jsonText, &reason);
    if (!file)
    {
        error = "not a save record: " + reason;
        return false;
    }
    // Writes the record rebuilt from the parsed text, so the caller's own layout and spacing are
    // not carried into the file.
    if (!Write(SaveFileJson(*file)))
    {
        error = "the save file could not be written";
        return false;
    }
    return true;
}

} // namespace game
