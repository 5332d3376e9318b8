/*
 * Closes the offline-income panel in the player's place: the panel's visibility drives a watch,
 * and once that is due the tapper gets the buttons to try.
 */
#include "app/autoplay/AutoCollect.h"

#include "app/autoplay/AutoTapper.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "game/economy/AFKIncomeUI.h"
#include "game/economy/CollectX3Button.h"

namespace app
{

void AutoCollect::SetPanel(game::AFKIncomeUI* panel)
{
    m_Panel = panel;
}

void AutoCollect::Update()
{
    game::AFKIncomeUI* panel = m_Panel.Get();
    // Active in the hierarchy, so a panel under a switched-off parent does not count as shown.
    const bool shown = panel != nullptr && panel->GetGameObject().ActiveInHierarchy();
    if (!m_Watch.Due(shown, engine::Engine::Current().GetTime().DeltaTime(), CollectDelay))
    {
        return;
    }
    if (AutoTapper* tapper = GetComponent<AutoTapper>())
    {
        const game::CollectX3Button* triple = panel->CollectX3();
        // Order sets the preference: the triple button first, then the close button. The first
        // entry is null when the panel has no triple button.
        m_Watch.Took(
            tapper->TapFirst({triple != nullptr ? triple->GetComponent<engine::ui::Button>() : nullptr,
                              panel->CloseButton()}));
    }
}

} // namespace app
