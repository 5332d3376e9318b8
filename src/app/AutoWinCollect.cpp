/*
 * Adds up frame time while the win screen is shown and presses its close button after
 * CollectDelay.
 */
#include "app/AutoWinCollect.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/ui/WinScreen.h"

namespace app
{

void AutoWinCollect::SetWinScreen(game::WinScreen* screen)
{
    m_Screen = screen;
}

void AutoWinCollect::Update()
{
    game::WinScreen* screen = m_Screen.Get();
    if (screen == nullptr || !screen->Shown())
    {
        m_ShownFor = 0.0;
        return;
    }
    m_ShownFor += engine::Engine::Current().GetTime().DeltaTime();
    engine::ui::Button* collect = screen->CloseButton();
    // A button that takes no clicks yet does not reset the wait, so it is pressed in the first
    // frame it does.
    if (m_ShownFor >= CollectDelay && collect != nullptr && collect->IsInteractable())
    {
        m_ShownFor = 0.0;
        ++m_Collected;
        collect->OnClick.Raise();
    }
}

} // namespace app
