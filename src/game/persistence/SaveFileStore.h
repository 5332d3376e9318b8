#pragma once
// SaveFileStore: the save file and its companions in the data folder.
//
// - "crumbleworks": the save file (SaveFileCodec's text), replaced atomically.
// - "crumbleworks.bak": the previous good save file, one generation. When
//   the save file is missing or cannot be read, the game starts from this.
// - "crumbleworks.unreadable", ".unreadable.1" ... ".unreadable.4": save
//   files that could not be read (another build's pass phrase, damage),
//   newest first, moved aside before a save replaces them, so progress is
//   never destroyed unseen (two builds taking turns on one folder keep
//   each other's files for five turns).
//
// Write(jsonText) keeps the old file as above, then replaces the save file;
// false when the save file was not replaced (the old one is then untouched),
// with the system's reason in WriteError(). The store remembers what the save
// file on disk is (SetSaveFileState, or learnt at its first write), so a
// save never reads the old file back: a good old file becomes the backup by
// a link, and a save costs the two flushes of one atomic write.
// One game per folder (DataFolderLock) is what makes remembering it safe.

#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveFileCodec.h"
#include "platform/IFileStore.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class SaveFileStore
{
public:
    static constexpr std::string_view FileName = "crumbleworks";
    static constexpr std::string_view BackupName = "crumbleworks.bak";
    static constexpr std::string_view UnreadableName = "crumbleworks.unreadable";
    static constexpr std::array<std::string_view, 5> UnreadableNames = {
        UnreadableName, "crumbleworks.unreadable.1", "crumbleworks.unreadable.2", "crumbleworks.unreadable.3",
        "crumbleworks.unreadable.4"};

    // What the save file on disk holds, as far as this store knows.
    enum class SaveFileState
    {
        Unknown,
        Missing,
        Good,
        Unreadable,
    };

    SaveFileStore(platform::IFileStore* files, SaveFileCodec codec);
    // Over the game's platform services and the build's pass phrase.
    static SaveFileStore FromPlatform();

    bool IsReady() const { return m_Files != nullptr && m_Codec.IsReady(); }
    platform::IFileStore* Files() const { return m_Files; }
    const SaveFileCodec& Codec() const { return m_Codec; }

    bool Exists(std::string_view name = FileName) const;
    std::optional<std::string> ReadJson(std::string_view name = FileName) const;
    // The record of a file, checked whole; nullopt with the reason (a line
    // for the player: missing, not a file, not decodable, the first bad field).
    std::optional<SaveFile> ReadRecord(std::string_view name, std::string* reason = nullptr) const;
    bool IsGood(std::string_view name = FileName) const;

    void SetSaveFileState(SaveFileState state) { m_State = state; }
    SaveFileState State() const { return m_State; }

    bool Write(std::string_view jsonText);
    // The same with the file's text already encoded (SaveFileCodec::Encode).
    bool WriteEncoded(std::string_view fileText);
    // Why the last write failed, as the system said it.
    const std::string& WriteError() const { return m_WriteError; }
    // Lines for the log that a write found worth saying once (a folder where
    // the backup or an unreadable copy belongs); each is given once.
    std::vector<std::string> TakeNotices();

    // Removes the save file and its backup (the unreadable copies stay).
    bool Delete();

    // The save the game would start from, as indented JSON: the save file, or
    // its backup when the file is missing or cannot be read (then `note` says
    // so). nullopt, with a message, when there is none.
    std::optional<std::string> ExportJson(std::string& error, std::string* note = nullptr) const;
    // Checks jsonText as a whole save (ParseWholeSave) and only then makes
    // it the save; the old save becomes the backup. False, with a message,
    // when the text is refused or cannot be written; nothing changes then.
    bool ImportJson(std::string_view jsonText, std::string& error);

private:
    SaveFileState Learn() const;
    // The unreadable save file moved into the first unreadable generation.
    bool KeepUnreadable();
    void NoticeOnce(std::string_view name, const std::string& line);
    bool Fail(std::string reason);

    platform::IFileStore* m_Files = nullptr;
    SaveFileCodec m_Codec;
    SaveFileState m_State = SaveFileState::Unknown;
    std::string m_WriteError;
    std::vector<std::string> m_Noticed; // names already reported
    std::vector<std::string> m_Notices;
};

} // namespace game
