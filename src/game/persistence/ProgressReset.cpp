#include "game/persistence/ProgressReset.h"

#include "engine/core/Engine.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveSystem.h"
#include "game/ui/CoinsPanel.h"

#include <string>

namespace game
{

void ClearProgress()
{
    if (CoinsPanel* coins = engine::Engine::Current().Scenes().FindFirstActive<CoinsPanel>())
    {
        coins->CreditPending();
    }
    // The level being played ends unreported: no level event names a level
    // of the cleared game.
    if (LevelsSystem* levels = LevelsSystem::Instance())
    {
        levels->DestroyLevelInstance();
    }
    WorldsController* worlds = WorldsController::Instance();
    const std::string playing = worlds != nullptr ? worlds->CurrentData().Name : std::string();
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->DeleteProgress(); // the screens close first (ClearingProgress)
    }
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
