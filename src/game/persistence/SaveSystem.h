#pragma once
// SaveSystem: the save file. Makes the one save record of the game from the
// services' own records, writes it encrypted, and hands them their records
// back at start-up.
//
// - Created before every other component (ExecutionOrder -500). Its creation
//   step is ReadLocalSave alone, reaching the services through their
//   Instance (so they are registered, and hold their saved state, before
//   their own creation steps run). It registers itself only through the
//   lookup; it has no OnAwake.
// - SaveGame(): serializes and encrypts the record on the main thread (tens
//   of microseconds) and hands it to the writer thread (SaveWriter), which
//   writes the file (SaveFileStore: atomic replace, backup, unreadable copy
//   kept aside); then flushes the preferences. Runs when a level is won, a
//   world is opened, the app is paused (not on resume) and when it quits;
//   pause and quit also wait until the file is on disk (FinishWrites). A
//   write that fails changes nothing in memory and is logged once, with the
//   system's reason, until a write succeeds again.
// - LoadGame(): reads the file now (ReadLocalSave). A file that cannot be
//   read, or whose record is malformed anywhere, is refused whole: no
//   service receives anything from it. Then the backup is tried (also when
//   the file is missing). Loaded() says which of these happened.
// - SavingOnLeave: raised when the app is paused or quits, just before that
//   save is written, so that what is still in flight (coins on their way to
//   the balance) settles into the services and is in the record.
// - DeleteSave(): an authoring aid: deletes the file, every preference, and
//   hands every service its default record.
// - DeleteProgress(): the player's "clear progress": waits for the writer,
//   deletes the file (and its backup) and hands every service its default record; the preferences
//   (the sound, music and vibration switches) stay.
// - Serialize(): the record's compact JSON text (SaveFile.h for the keys).
// - ImportSave(file): a whole save from outside (a save code) becomes the
//   game's: the progress as it is now is saved first, so it is the backup,
//   then the imported record replaces the save file, and only then is it
//   handed to the services. False, with the system's reason, when the
//   save file could not be replaced: nothing was handed out then.

#include "engine/event/Event.h"
#include "game/core/Singleton.h"
#include "game/persistence/SaveWriter.h"

#include <memory>
#include <string>
#include <string_view>

namespace game
{

struct SaveFile;

class SaveSystem : public Singleton<SaveSystem>
{
public:
    static constexpr int CreationOrder = -500;

    // What the last read found.
    enum class LoadResult
    {
        NoSave,     // no save file and no backup: a new game
        Continued,  // the save file
        FromBackup, // the save file was missing or unreadable; its backup
        Unreadable, // neither could be read: a new game
    };

    SaveSystem();
    ~SaveSystem() override;

    int ExecutionOrder() const override { return CreationOrder; }

    engine::Event<> SavingOnLeave;

    void SaveGame();
    // Waits until every queued save is on disk (or failed), and reports it.
    void FinishWrites();
    // True when a save was read and handed out.
    bool LoadGame();
    LoadResult Loaded() const { return m_Loaded; }
    std::string Serialize() const;
    void DeleteSave();
    void DeleteProgress();
    bool ImportSave(const SaveFile& file, std::string& error);

    // The record of the last write that reached the disk, and how many did
    // (both wait for the writer first).
    const std::string& LastSavedRecord();
    int SaveCount();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool Deserialize(std::string_view jsonText);
    void WriteLocalSave(const std::string& jsonText);
    bool ReadLocalSave();
    void ClearSaveableData();
    // The writer over the platform's data folder (made again when that changes).
    SaveWriter& Writer();
    void TakeOutcomes();

    std::unique_ptr<SaveWriter> m_Writer;
    LoadResult m_Loaded = LoadResult::NoSave;
    std::string m_LastSavedRecord;
    int m_SaveCount = 0;
    bool m_WriteFailureLogged = false;
};

} // namespace game
