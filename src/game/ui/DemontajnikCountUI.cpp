/*
 * Shows the current Workers level as plain digits. Start subscribes UpdateView to worker spawns
 * and world changes, and each refresh reads the level from UpgradeSystem again, so no count is
 * kept here.
 */
#include "game/ui/DemontajnikCountUI.h"

#include "game/crew/Prorab.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/WorldsController.h"

#include <cassert>
#include <string>

namespace game
{

void DemontajnikCountUI::Start()
{
    assert(m_CountText && m_Btn && "DemontajnikCountUI needs its count text and button");
    m_Btn->OnClick.Subscribe(this, &DemontajnikCountUI::OnClick);
    if (Prorab* foreman = Prorab::Instance())
    {
        foreman->DemontajnikSpawned.Subscribe(this, &DemontajnikCountUI::UpdateView);
    }
    if (WorldsController* worlds = WorldsController::Instance())
    {
        worlds->WorldChanged.Subscribe(this, &DemontajnikCountUI::UpdateView);
    }
    // Fills the text at once, without waiting for the first event.
    UpdateView();
}

void DemontajnikCountUI::UpdateView()
{
    // Without an UpgradeSystem the text stays as it was.
    if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
    {
        m_CountText->SetText(std::to_string(upgrades->Workers()));
    }
}

} // namespace game
