/*
 * Forwards the economy's questions to the live WorldsController. Worlds() folds a missing service
 * and an empty list into one null, so each function needs only one fallback answer.
 */
#include "game/economy/WorldsAccess.h"

#include "game/flow/WorldsController.h"

namespace game
{

namespace
{

// The worlds service, when it has a world list to answer from.
const WorldsController* Worlds()
{
    const WorldsController* worlds = WorldsController::Instance();
    // An empty list counts as no service, so CurrentData() is not asked when there is no entry.
    return worlds != nullptr && !worlds->Worlds().empty() ? worlds : nullptr;
}

} // namespace

std::string_view CurrentWorldName()
{
    const WorldsController* worlds = Worlds();
    return worlds != nullptr ? std::string_view(worlds->CurrentData().Name) : std::string_view();
}

int LastOpenWorldIndex()
{
    const WorldsController* worlds = Worlds();
    return worlds != nullptr ? worlds->LastOpenWorldIndex() : 0;
}

int WorldIndexByName(std::string_view name)
{
    const WorldsController* worlds = Worlds();
    return worlds != nullptr ? worlds->GetIndexByName(name) : -1;
}

} // namespace game
