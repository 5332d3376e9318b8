/*
 * Recomputes each frame how much of the current building is left and shows or hides the bar to
 * match. The counts come from the level state and the world's level list, and a missing piece of
 * that chain leaves both at zero, which hides the group. The fill and the text are touched only
 * when the shown count changes.
 */
#include "game/ui/BuildingProgress.h"

#include "engine/object/GameObject.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"

namespace game
{

std::string BuildingProgress::LeftText(std::int32_t left)
{
    return std::to_string(left) + (left == 1 ? " piece left" : " pieces left");
}

void BuildingProgress::Update()
{
    engine::GameObject* group = m_Group.Get();
    LevelsSystem* levels = LevelsSystem::Instance();
    WorldsController* worlds = WorldsController::Instance();
    if (group == nullptr)
    {
        return;
    }
    std::int32_t left = 0;
    std::int32_t total = 0;
    if (levels != nullptr && worlds != nullptr && levels->CurrentLevelInstance() != nullptr)
    {
        if (const LevelsSystem::WorldState* state = levels->CurrentState())
        {
            const WorldData& world = worlds->CurrentData();
            const auto index = static_cast<std::size_t>(state->CurrentLevelIndex);
            // The sign is tested on the original value, because a negative index cast to size_t
            // turns into a huge number.
            const DestroyedObject* building = state->CurrentLevelIndex >= 0 && index < world.Levels.size()
                                                  ? world.Levels[index].Get()
                                                  : nullptr;
            left = state->CurrentLevelPiecesCount;
            total = building != nullptr ? building->PiecesCount() : 0;
        }
    }
    const bool show = total > 0 && left > 0 && left <= total;
    if (group->ActiveSelf() != show)
    {
        group->SetActive(show);
    }
    if (!show || left == m_ShownLeft)
    {
        return;
    }
    // Starts at -1, a count that is never shown, so the first visible count is drawn.
    m_ShownLeft = left;
    if (engine::ui::Image* fill = m_Fill.Get())
    {
        // The fill is the delivered share: with 12 pieces in total and 3 left it is 9 / 12 = 0.75.
        fill->SetFillAmount(static_cast<float>(total - left) / static_cast<float>(total));
    }
    if (engine::ui::Text* text = m_Text.Get())
    {
        text->SetText(LeftText(left));
    }
}

} // namespace game
