/*
 * Reports the win screen's state to an AutoWatch on each frame and, when a tap is due, passes the
 * result of the tapper's attempt back to it.
 */
#include "app/autoplay/AutoWinCollect.h"

#include "app/autoplay/AutoTapper.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/economy/CollectX3Button.h"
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
    // A screen that is gone counts as not shown, so Due returns false and the pointer is not used
    // below.
    const bool shown = screen != nullptr && screen->Shown();
    if (!m_Watch.Due(shown, engine::Engine::Current().GetTime().DeltaTime(), CollectDelay))
    {
        return;
    }
    if (AutoTapper* tapper = GetComponent<AutoTapper>())
    {
        // TapFirst skips a null triple button and turns to the close button when the triple cannot
        // be tapped.
        const game::CollectX3Button* triple = screen->CollectX3();
        m_Watch.Took(
            tapper->TapFirst({triple != nullptr ? triple->GetComponent<engine::ui::Button>() : nullptr,
                              screen->CloseButton()}));
    }
}

} // namespace app
