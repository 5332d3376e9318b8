#pragma once
// SaveFileStore: the save file and its two companions in the data folder.
//
// - "crumbleworks": the save file (SaveFileCodec's text), replaced atomically.
// - "crumbleworks.bak": the previous good save file, one generation. When
//   the save file is there but cannot be read, the game starts from this.
// - "crumbleworks.unreadable": a save file that could not be read (another
//   build's pass phrase, damage), copied aside before a save replaces it, so
//   progress is never destroyed unseen.
//
// ReadJson(name) gives the JSON text of one of them (nullopt when it is
// missing or cannot be decoded); IsGood(name) also checks the record whole.
// Write(jsonText) keeps the old file as above, then replaces the save file;
// false when the save file was not replaced (the old one is then untouched).

#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveFileCodec.h"
#include "platform/IFileStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace game
{

class SaveFileStore
{
public:
    static constexpr std::string_view FileName = "crumbleworks";
    static constexpr std::string_view BackupName = "crumbleworks.bak";
    static constexpr std::string_view UnreadableName = "crumbleworks.unreadable";

    SaveFileStore(platform::IFileStore* files, SaveFileCodec codec);
    // Over the game's platform services and the build's pass phrase.
    static SaveFileStore FromPlatform();

    bool IsReady() const { return m_Files != nullptr && m_Codec.IsReady(); }

    bool Exists(std::string_view name = FileName) const;
    std::optional<std::string> ReadJson(std::string_view name = FileName) const;
    bool IsGood(std::string_view name = FileName) const;

    bool Write(std::string_view jsonText);
    // Removes the save file and its backup (the unreadable copy stays).
    bool Delete();

    // The save the game would start from, as indented JSON: the save file, or
    // its backup when the file cannot be read. nullopt, with a message, when
    // there is none.
    std::optional<std::string> ExportJson(std::string& error) const;
    // Checks jsonText whole (as a save file is checked) and only then makes
    // it the save; the old save becomes the backup. False, with a message,
    // when the text is refused or cannot be written; nothing changes then.
    bool ImportJson(std::string_view jsonText, std::string& error);

private:
    platform::IFileStore* m_Files = nullptr;
    SaveFileCodec m_Codec;
};

} // namespace game
