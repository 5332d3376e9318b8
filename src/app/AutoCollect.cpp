/*
 * Adds up frame time while the panel is active in the hierarchy and collects from it at
 * CollectDelay.
 */
#include "app/AutoCollect.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "game/economy/AFKIncomeUI.h"

namespace app
{

void AutoCollect::SetPanel(game::AFKIncomeUI* panel)
{
    m_Panel = panel;
}

void AutoCollect::Update()
{
    game::AFKIncomeUI* panel = m_Panel.Get();
    if (panel == nullptr || !panel->GetGameObject().ActiveInHierarchy())
    {
        m_ShownFor = 0.0;
        return;
    }
    m_ShownFor += engine::Engine::Current().GetTime().DeltaTime();
    if (m_ShownFor >= CollectDelay)
    {
        // A panel that stays up is collected from again only after another full delay.
        m_ShownFor = 0.0;
        ++m_Collected;
        panel->Collect();
    }
}

} // namespace app
