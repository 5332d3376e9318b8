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
//   of microseconds) and hands it to the writer (SaveWriter), which
//   writes the file (SaveFileStore: atomic replace, backup, unreadable copy
//   kept aside); then flushes the preferences. Runs when a level is won, a
//   world is opened, the app is paused (not on resume) and when it quits;
//   pause and quit also wait until the file is on disk (FinishWrites). A
//   write that fails changes nothing in memory and is logged once, with the
//   system's reason, until a write succeeds again.
// - SetWritesInBackground(true): the writer is a thread of its own. The
//   program turns it on for as long as the platform is sure to outlive the
//   engine (app::GamePlatform); otherwise (tests, tools), and for a data
//   folder kept in memory, saves are written at once.
// - RequestSave(): a save soon, within RequestedSaveDelay seconds of real
//   time, through SaveGame. Requests in that window are coalesced into one
//   write, and any save in between answers them. Asked for by what changes
//   progress between the regular saves: a purchase, a bonus taken, coins
//   credited through the counter, a switch changed (the preferences are
//   flushed with every save), so that a crash loses at most that delay.
// - LoadGame(): reads the file now (ReadLocalSave). A file that cannot be
//   read, or whose record is malformed anywhere, is refused whole: no
//   service receives anything from it. Then the backup is tried (also when
//   the file is missing). Loaded() says which of these happened.
// - SavingOnLeave: raised when the app is paused or quits, just before that
//   save is written, so that what is still in flight (coins on their way to
//   the balance) settles into the services and is in the record.
// - DeleteSave(): an authoring aid: deletes the file, every preference, and
//   hands every service its default record.
// - DeleteProgress(): the player's "clear progress": raises
//   ClearingProgress, waits for the writer, deletes the file (and its
//   backup) and hands every service its default record; the preferences
//   (the sound, music and vibration switches) stay.
// - Serialize(): the record's compact JSON text (SaveFile.h for the keys).
// - WriteImport(file) and TakeImport(file): a whole save from outside (a
//   save code) becomes the game's. WriteImport saves the progress as it is
//   now first, so it is the backup, then makes the imported record the
//   save file; false, with the system's reason, when that could not be
//   written (nothing else changes then). TakeImport then raises
//   ClearingProgress (the screens close) and hands the record out.

#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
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
    static constexpr float RequestedSaveDelay = 1.0f;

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
    // Raised when progress is about to be cleared: every open screen closes
    // without paying anything and stops what it has under way, so nothing of
    // the old game reaches the new one.
    engine::Event<> ClearingProgress;

    static void SetWritesInBackground(bool background);

    void SaveGame();
    // Waits until every queued save is on disk (or failed), and reports it.
    void FinishWrites();
    void RequestSave();
    // True when a save was read and handed out.
    bool LoadGame();
    LoadResult Loaded() const { return m_Loaded; }
    std::string Serialize() const;
    void DeleteSave();
    void DeleteProgress();
    bool WriteImport(const SaveFile& file, std::string& error);
    void TakeImport(const SaveFile& file);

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
    engine::Tween m_SaveRequest; // the delayed SaveGame of RequestSave
    std::string m_LastSavedRecord;
    int m_SaveCount = 0;
    bool m_WriteFailureLogged = false;
};

} // namespace game
