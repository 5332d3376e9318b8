#include "game/persistence/SaveSystem.h"

#include "game/core/ISaveable.h"
#include "game/core/Platform.h"
#include "game/core/SaveJson.h"
#include "game/economy/AFKIncome.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/ui/RateUsScreen.h"

#include <nlohmann/json.hpp>

namespace game
{

namespace
{

using Json = nlohmann::ordered_json;

template <Saveable T>
void Write(Json& file, const char* key)
{
    if (const T* service = T::Instance())
    {
        Json record;
        to_json(record, service->Serialize());
        file[key] = std::move(record);
    }
    else
    {
        file[key] = nullptr;
    }
}

// A missing record hands the service its default record.
template <Saveable T>
void Read(const Json& file, const char* key)
{
    T* service = T::Instance();
    if (service == nullptr)
    {
        return;
    }
    typename T::SaveData record{};
    if (const auto it = file.find(key); it != file.end() && it->is_object())
    {
        try
        {
            from_json(*it, record);
        }
        catch (const SaveRecordError&)
        {
            record = {};
        }
    }
    service->Deserialize(record);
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
    WriteLocalSave(Serialize());
}

std::string SaveSystem::Serialize() const
{
    Json file = Json::object();
    const platform::IClock* clock = Platform().Clock;
    file["Time"] = clock != nullptr ? clock->NowTicks() : std::int64_t{0};
    Write<LevelsSystem>(file, "LevelsSystem");
    Write<CoinsSystem>(file, "CoinsSystem");
    Write<UpgradeSystem>(file, "UpgradeSystem");
    Write<AFKIncome>(file, "AFKIncome");
    Write<WorldsController>(file, "WorldsController");
    Write<RateUsScreen>(file, "RateUs");
    return file.dump();
}

bool SaveSystem::Deserialize(std::string_view jsonText)
{
    const Json file = Json::parse(jsonText, nullptr, false);
    if (file.is_discarded() || !file.is_object())
    {
        return false;
    }
    Read<LevelsSystem>(file, "LevelsSystem");
    Read<CoinsSystem>(file, "CoinsSystem");
    Read<UpgradeSystem>(file, "UpgradeSystem");
    Read<AFKIncome>(file, "AFKIncome");
    Read<WorldsController>(file, "WorldsController");
    Read<RateUsScreen>(file, "RateUs");
    return true;
}

bool SaveSystem::ReadLocalSave()
{
    if (m_StartupRecord.empty())
    {
        return false;
    }
    return Deserialize(m_StartupRecord);
}

void SaveSystem::WriteLocalSave(std::string jsonText)
{
    if (jsonText.empty())
    {
        return;
    }
    m_LastSavedRecord = std::move(jsonText);
    ++m_SaveCount;
}

} // namespace game
