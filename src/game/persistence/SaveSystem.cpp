/*
 * Gathers the records of the running services into one save and hands a loaded save back out to
 * them. Saving runs from SaveGame through Serialize and WriteLocalSave to a SaveWriter, which may
 * work in the background; what became of a write returns later through TakeOutcomes, which keeps
 * the log, the last saved record and the count. Code that touches the store directly (loading,
 * deleting, importing) first has to drain the writer, or a queued record could land afterwards.
 */
#include "game/persistence/SaveSystem.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameLog.h"
#include "game/core/Platform.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveFileStore.h"

#include <optional>

namespace game
{

namespace
{

// An absent service gives nullopt, which reaches the file as null; Hand likewise skips a service
// that is not there.
template <class Service>
auto RecordOf()
{
    const Service* service = Service::Instance();
    return service != nullptr ? std::optional(service->Serialize()) : std::nullopt;
}

template <class Service, class Record>
void Hand(const Record& record)
{
    if (Service* service = Service::Instance())
    {
        service->Deserialize(record);
    }
}

// Read when Writer() makes a writer, so a change does not affect one that exists already.
bool WritesInBackground = false;

// A record read whole (ParseSaveFile: every record is there, each checked).
void HandOut(const SaveFile& file)
{
    Hand<LevelsSystem>(*file.Levels);
    Hand<CoinsSystem>(*file.Coins);
    Hand<UpgradeSystem>(*file.Upgrades);
    Hand<AFKIncome>(*file.Income);
    Hand<WorldsController>(*file.Worlds);
    Hand<RateUsScreen>(*file.RateUs);
}

} // namespace

void SaveSystem::SetWritesInBackground(bool background)
{
    WritesInBackground = background;
}

SaveSystem::SaveSystem() = default;

SaveSystem::~SaveSystem() = default; // the writer finishes what is queued

void SaveSystem::Awake()
{
    ReadLocalSave();
}

void SaveSystem::Update()
{
    if (m_Writer && m_Writer->HasOutcomes())
    {
        TakeOutcomes();
    }
}

void SaveSystem::OnApplicationPause(bool paused)
{
    if (paused)
    {
        // Listeners run before the record is made, so what they change is part of this save.
        SavingOnLeave.Raise();
        SaveGame();
        FinishWrites(); // the app may be killed while in the background
    }
}

void SaveSystem::OnApplicationQuit()
{
    SavingOnLeave.Raise();
    SaveGame();
    FinishWrites();
}

void SaveSystem::SaveGame()
{
    m_SaveRequest.Kill(); // this save answers every request so far
    WriteLocalSave(Serialize());
}

void SaveSystem::FinishWrites()
{
    if (m_Writer)
    {
        m_Writer->Drain();
        TakeOutcomes();
    }
}

const std::string& SaveSystem::LastSavedRecord()
{
    // Waits for the writer, so the answer covers the saves already queued, though not one still
    // waiting in m_SaveRequest.
    FinishWrites();
    return m_LastSavedRecord;
}

int SaveSystem::SaveCount()
{
    FinishWrites();
    return m_SaveCount;
}

void SaveSystem::RequestSave()
{
    // The window runs from the first request and later ones do not extend it, so steady requests
    // cannot put the save off. The record is made when the delay ends and so holds the changes
    // made meanwhile.
    if (m_SaveRequest.IsActive())
    {
        return; // one write for every request in the window
    }
    m_SaveRequest = engine::Engine::Current().Tweens().DelayedCall(
        RequestedSaveDelay, engine::Action::Bind(this, &SaveSystem::SaveGame), true, this);
}

bool SaveSystem::LoadGame()
{
    return ReadLocalSave();
}

std::string SaveSystem::Serialize() const
{
    SaveFile file;
    file.Time = LocalNowTicks();
    file.Levels = RecordOf<LevelsSystem>();
    file.Coins = RecordOf<CoinsSystem>();
    file.Upgrades = RecordOf<UpgradeSystem>();
    file.Income = RecordOf<AFKIncome>();
    file.Worlds = RecordOf<WorldsController>();
    file.RateUs = RecordOf<RateUsScreen>();
    return SaveFileJson(file);
}

bool SaveSystem::Deserialize(std::string_view jsonText)
{
    // Every record is read and checked before the first service gets its own.
    const std::optional<SaveFile> file = ParseSaveFile(jsonText);
    if (!file)
    {
        return false;
    }
    HandOut(*file);
    return true;
}

SaveWriter& SaveSystem::Writer()
{
    if (m_Writer && m_Writer->Store().Files() != Platform().Files)
    {
        FinishWrites(); // another data folder: what is owed to the old one goes there first
        m_Writer.reset();
    }
    if (!m_Writer)
    {
        // A store in memory writes faster than a thread would wake.
        const platform::IFileStore* files = Platform().Files;
        m_Writer =
            std::make_unique<SaveWriter>(SaveFileStore::FromPlatform(),
                                         WritesInBackground && (files == nullptr || !files->KeepsInMemory()));
    }
    return *m_Writer;
}

void SaveSystem::TakeOutcomes()
{
    if (!m_Writer)
    {
        return;
    }
    for (const std::string& notice : m_Writer->TakeNotices())
    {
        LogInfo(notice);
    }
    for (SaveWriter::Outcome& outcome : m_Writer->TakeOutcomes())
    {
        // A run of failures is logged once: fail, fail, success, fail gives two errors and raises
        // m_SaveCount by one. WriteLocalSave shares the flag for a record that could not be
        // encrypted.
        if (!outcome.Written)
        {
            if (!m_WriteFailureLogged)
            {
                LogError(
                    "The game could not be saved: the save file in the data folder could not be written (" +
                    outcome.Error + "). The next save tries again.");
                m_WriteFailureLogged = true;
            }
            continue;
        }
        m_WriteFailureLogged = false;
        m_LastSavedRecord = std::move(outcome.JsonText);
        ++m_SaveCount;
    }
}

void SaveSystem::WriteLocalSave(const std::string& jsonText)
{
    if (jsonText.empty())
    {
        return;
    }
    SaveWriter& writer = Writer();
    // Encrypted on the calling thread; the writer gets the finished file text, with the JSON
    // alongside it so that TakeOutcomes can tell what was saved.
    std::optional<std::string> text = writer.Store().Codec().Encode(jsonText);
    if (!text)
    {
        if (!m_WriteFailureLogged)
        {
            LogError(
                "The game could not be saved: the record could not be encrypted. The next save tries again.");
            m_WriteFailureLogged = true;
        }
    }
    else
    {
        writer.Queue(jsonText, std::move(*text));
    }
    if (platform::IPreferences* preferences = Platform().Preferences)
    {
        preferences->Flush(); // logs its own failure; writes only after a switch changed
    }
    TakeOutcomes();
}

bool SaveSystem::ReadLocalSave()
{
    SaveWriter& writer = Writer();
    // A write still queued could change the file while it is being read and leave the state set
    // below out of date.
    writer.Drain();
    SaveFileStore& store = writer.Store();
    m_Loaded = LoadResult::NoSave;
    std::string why;
    const bool present = store.Files() != nullptr &&
                         store.Files()->KindOf(SaveFileStore::FileName) != platform::FileKind::Missing;
    if (std::optional<SaveFile> file = store.ReadRecord(SaveFileStore::FileName, &why))
    {
        store.SetSaveFileState(SaveFileStore::SaveFileState::Good);
        HandOut(*file);
        m_Loaded = LoadResult::Continued;
        return true;
    }
    const bool regular = store.Exists(SaveFileStore::FileName);
    store.SetSaveFileState(!present  ? SaveFileStore::SaveFileState::Missing
                           : regular ? SaveFileStore::SaveFileState::Unreadable
                                     : SaveFileStore::SaveFileState::Unknown);
    const std::string problem =
        present ? "The save file could not be read (" + why + ")" : "The save file is missing";
    const std::string kept =
        regular ? " The unreadable file is kept aside as crumbleworks.unreadable at the next save." : "";
    if (std::optional<SaveFile> backup = store.ReadRecord(SaveFileStore::BackupName))
    {
        // The state set above is not Good, so the next save does not replace the backup the game
        // has just started from.
        HandOut(*backup);
        m_Loaded = LoadResult::FromBackup;
        LogInfo(problem + "; the game goes on from its backup." + kept);
        return true;
    }
    const bool backupPresent = store.Files() != nullptr && store.Files()->KindOf(SaveFileStore::BackupName) !=
                                                               platform::FileKind::Missing;
    // With neither file there, m_Loaded stays NoSave and nothing is logged: that is simply a first
    // start.
    if (present || backupPresent)
    {
        m_Loaded = LoadResult::Unreadable;
        LogInfo((present ? problem : std::string("The save file is missing and its backup cannot be read")) +
                "; a new game starts." + kept);
    }
    return false;
}

// Wipes the preferences as well, unlike DeleteProgress, and does not raise ClearingProgress.
void SaveSystem::DeleteSave()
{
    FinishWrites();
    Writer().Store().Delete();
    if (platform::IPreferences* preferences = Platform().Preferences)
    {
        preferences->DeleteAll();
        preferences->Flush();
    }
    ClearSaveableData();
}

void SaveSystem::DeleteProgress()
{
    // Raised before the deletion, so a save that a listener causes is drained and then deleted
    // with the rest.
    ClearingProgress.Raise();
    FinishWrites();
    Writer().Store().Delete();
    ClearSaveableData();
}

bool SaveSystem::WriteImport(const SaveFile& file, std::string& error)
{
    SaveGame(); // the progress being replaced: the backup once the import is written
    FinishWrites();
    // Written straight through the store and not queued, so the result is known on return.
    // TakeOutcomes does not see this write, hence the record and the count set by hand below.
    SaveFileStore& store = Writer().Store();
    const std::string jsonText = SaveFileJson(file);
    if (!store.Write(jsonText))
    {
        error = store.WriteError();
        return false;
    }
    m_LastSavedRecord = jsonText;
    ++m_SaveCount;
    return true;
}

// Meant to follow a successful WriteImport. HandOut dereferences all six records, so file must
// have each one filled, as ParseWholeSave returns it.
void SaveSystem::TakeImport(const SaveFile& file)
{
    ClearingProgress.Raise();
    HandOut(file);
}

void SaveSystem::ClearSaveableData()
{
    // Changes the services in memory and not the disk; both callers delete the files first.
    Hand<LevelsSystem>(LevelsSystem::SaveData{});
    Hand<CoinsSystem>(CoinsSystem::SaveData{});
    Hand<UpgradeSystem>(UpgradeSystem::SaveData{});
    Hand<AFKIncome>(AFKIncome::SaveData{});
    Hand<WorldsController>(WorldsController::SaveData{});
    Hand<RateUsScreen>(RateUsScreen::SaveData{});
}

} // namespace game
