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

} // namespace

void SaveSystem::Awake()
{
    ReadLocalSave();
}

void SaveSystem::OnApplicationPause(bool paused)
{
    if (paused)
    {
        SavingOnLeave.Raise();
        SaveGame();
    }
}

void SaveSystem::OnApplicationQuit()
{
    SavingOnLeave.Raise();
    SaveGame();
}

void SaveSystem::SaveGame()
{
    m_SaveRequest.Kill(); // this save answers every request so far
    WriteLocalSave(Serialize());
}

void SaveSystem::RequestSave()
{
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
    Hand<LevelsSystem>(*file->Levels);
    Hand<CoinsSystem>(*file->Coins);
    Hand<UpgradeSystem>(*file->Upgrades);
    Hand<AFKIncome>(*file->Income);
    Hand<WorldsController>(*file->Worlds);
    Hand<RateUsScreen>(*file->RateUs);
    return true;
}

void SaveSystem::WriteLocalSave(const std::string& jsonText)
{
    if (jsonText.empty())
    {
        return;
    }
    SaveFileStore store = SaveFileStore::FromPlatform();
    const bool written = store.Write(jsonText);
    if (platform::IPreferences* preferences = Platform().Preferences)
    {
        preferences->Flush(); // logs its own failure
    }
    if (!written)
    {
        if (!m_WriteFailureLogged)
        {
            LogError("The game could not be saved: the save file in the data folder could not be written "
                     "(is the disk full or the folder read-only?). The next save tries again.");
            m_WriteFailureLogged = true;
        }
        return;
    }
    m_WriteFailureLogged = false;
    m_LastSavedRecord = jsonText;
    ++m_SaveCount;
}

bool SaveSystem::ReadLocalSave()
{
    const SaveFileStore store = SaveFileStore::FromPlatform();
    if (!store.Exists())
    {
        return false;
    }
    if (const std::optional<std::string> json = store.ReadJson();
        json && !json->empty() && Deserialize(*json))
    {
        return true;
    }
    if (const std::optional<std::string> json = store.ReadJson(SaveFileStore::BackupName);
        json && !json->empty() && Deserialize(*json))
    {
        LogInfo("The save file could not be read; the game goes on from its backup. The unreadable file "
                "is kept aside as crumbleworks.unreadable at the next save.");
        return true;
    }
    LogInfo("The save file could not be read; a new game starts. The unreadable file is kept aside as "
            "crumbleworks.unreadable at the next save.");
    return false;
}

void SaveSystem::DeleteSave()
{
    SaveFileStore::FromPlatform().Delete();
    if (platform::IPreferences* preferences = Platform().Preferences)
    {
        preferences->DeleteAll();
        preferences->Flush();
    }
    ClearSaveableData();
}

void SaveSystem::DeleteProgress()
{
    ClearingProgress.Raise();
    SaveFileStore::FromPlatform().Delete();
    ClearSaveableData();
}

void SaveSystem::ClearSaveableData()
{
    Hand<LevelsSystem>(LevelsSystem::SaveData{});
    Hand<CoinsSystem>(CoinsSystem::SaveData{});
    Hand<UpgradeSystem>(UpgradeSystem::SaveData{});
    Hand<AFKIncome>(AFKIncome::SaveData{});
    Hand<WorldsController>(WorldsController::SaveData{});
    Hand<RateUsScreen>(RateUsScreen::SaveData{});
}

} // namespace game
