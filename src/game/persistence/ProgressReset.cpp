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
    ReplaceProgress({},
                    []
                    {
                        if (SaveSystem* save = SaveSystem::Instance())
                        {
                            save->DeleteProgress(); // the screens close first (ClearingProgress)
                        }
                    });
}

bool ReplaceProgress(const std::function<bool()>& prepare, const std::function<void()>& handOut)
{
    if (CoinsPanel* coins = engine::Engine::Current().Scenes().FindFirstActive<CoinsPanel>())
    {
        coins->CreditPending();
    }
    if (prepare && !prepare())
    {
        return false;
    }
    // The level being played ends unreported: no level event names a level
    // of the game being replaced.
    if (LevelsSystem* levels = LevelsSystem::Instance())
    {
        levels->DestroyLevelInstance();
    }
    WorldsController* worlds = WorldsController::Instance();
    const std::string playing = worlds != nullptr ? worlds->CurrentData().Name : std::string();
    handOut();
    if (worlds == nullptr)
    {
        return true;
    }
    const std::string& current = worlds->CurrentData().Name;
    if (current != playing && worlds->ChangeWorld(current))
    {
        return true; // the level starts once that world's scene has loaded
    }
    // The world to play is the one loaded: everything that follows a change
    // of world resets the level in place.
    worlds->WorldChanged.Raise();
    return true;
}

} // namespace game
