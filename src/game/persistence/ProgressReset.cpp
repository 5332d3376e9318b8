#include "game/persistence/ProgressReset.h"

#include "engine/core/Engine.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveSystem.h"
#include "game/ui/CoinsPanel.h"

#include <string>

namespace game
{

void ClearProgress()
{
    ReplaceProgress(
        []
        {
            if (SaveSystem* save = SaveSystem::Instance())
            {
                save->DeleteProgress();
            }
            return true;
        });
}

bool ReplaceProgress(const std::function<bool()>& replace)
{
    if (CoinsPanel* coins = engine::Engine::Current().Scenes().FindFirstActive<CoinsPanel>())
    {
        coins->CreditPending();
    }
    WorldsController* worlds = WorldsController::Instance();
    const std::string playing = worlds != nullptr ? worlds->CurrentData().Name : std::string();
    if (!replace())
    {
        return false;
    }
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
