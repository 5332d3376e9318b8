#include "game/persistence/ProgressReset.h"

#include "game/core/Platform.h"
#include "game/economy/AFKIncome.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/WorldsController.h"
#include "game/ui/CoinsPanel.h"
#include "game/ui/RateUsScreen.h"

#include "engine/core/Engine.h"

#include <string>

namespace game
{

namespace
{
constexpr const char* SaveFileName = "crumbleworks";

template <class Service>
void GiveDefaultRecord()
{
    if (Service* service = Service::Instance())
    {
        service->Deserialize(typename Service::SaveData{});
    }
}
} // namespace

void ClearProgress()
{
    if (CoinsPanel* coins = engine::Engine::Current().Scenes().FindFirstActive<CoinsPanel>())
    {
        coins->CreditPending();
    }
    if (platform::IFileStore* files = Platform().Files)
    {
        files->Delete(SaveFileName);
    }

    WorldsController* worlds = WorldsController::Instance();
    const std::string playing = worlds != nullptr ? worlds->CurrentData().Name : std::string();

    GiveDefaultRecord<LevelsSystem>();
    GiveDefaultRecord<CoinsSystem>();
    GiveDefaultRecord<UpgradeSystem>();
    GiveDefaultRecord<AFKIncome>();
    GiveDefaultRecord<WorldsController>();
    GiveDefaultRecord<RateUsScreen>();

    if (worlds == nullptr)
    {
        return;
    }
    const std::string& first = worlds->CurrentData().Name;
    if (first != playing && worlds->ChangeWorld(first))
    {
        return; // the level starts once the first world's scene has loaded
    }
    // The first world is the one loaded: everything that follows a change of
    // world resets the level in place.
    worlds->WorldChanged.Raise();
}

} // namespace game
