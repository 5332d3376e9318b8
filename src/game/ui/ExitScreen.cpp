/*
 * Drives the dialog that leaves the game or clears the progress. The back action toggles it, and a
 * passed level closes it. Clearing takes two taps: the first arms the button, shows the prompt and
 * starts a timer, and a second before the timer runs out does the clearing. Every way of closing
 * goes through Hide, which also disarms.
 */
#include "game/ui/ExitScreen.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Platform.h"
#include "game/device/MappingController.h"
#include "game/flow/GameController.h"
#include "game/persistence/ProgressReset.h"

#include <cassert>

namespace game
{

void ExitScreen::Start()
{
    assert(m_Content && m_ExitButton && m_CancelButton && m_ClearProgress && m_ClearPrompt &&
           "ExitScreen needs its dialog, three buttons and the clear prompt");
    m_ExitButton->OnClick.Subscribe(this, &ExitScreen::Exit);
    m_CancelButton->OnClick.Subscribe(this, &ExitScreen::Cancel);
    m_ClearProgress->OnClick.Subscribe(this, &ExitScreen::Clear);
    if (MappingController* mapping = MappingController::Instance())
    {
        // The dialog answers while it is drawn; closed, only when no screen is open.
        mapping->RegisterBackMapping(engine::Action::Bind(this, &ExitScreen::Toggle), m_Content.Get());
    }
    if (GameController* controller = GameController::Instance())
    {
        controller->LevelPassed.Subscribe(this, &ExitScreen::Hide);
    }
    // Matches the unarmed state the screen starts in.
    m_ClearPrompt->SetActive(false);
}

void ExitScreen::OnDestroy()
{
    // At teardown the widgets may already be gone, so each reference is checked before
    // unsubscribing.
    if (engine::ui::Button* button = m_ExitButton.Get())
    {
        button->OnClick.Unsubscribe(this, &ExitScreen::Exit);
    }
    if (engine::ui::Button* button = m_CancelButton.Get())
    {
        button->OnClick.Unsubscribe(this, &ExitScreen::Cancel);
    }
    if (engine::ui::Button* button = m_ClearProgress.Get())
    {
        button->OnClick.Unsubscribe(this, &ExitScreen::Clear);
    }
    if (MappingController* mapping = MappingController::Instance())
    {
        mapping->UnregisterBackMapping(engine::Action::Bind(this, &ExitScreen::Toggle));
    }
    if (GameController* controller = GameController::Instance())
    {
        controller->LevelPassed.Unsubscribe(this, &ExitScreen::Hide);
    }
    m_DisarmCall.Kill();
}

void ExitScreen::Toggle()
{
    if (Shown())
    {
        Hide();
    }
    else
    {
        m_Content->SetActive(true);
    }
}

void ExitScreen::Hide()
{
    m_Content->SetActive(false);
    // Without this, a dialog closed after the first tap and opened again within the delay would
    // clear the progress on a single tap.
    Disarm();
}

void ExitScreen::Cancel()
{
    Hide();
}

void ExitScreen::Exit()
{
    if (platform::IApp* app = Platform().App)
    {
        app->Quit();
    }
}

void ExitScreen::Clear()
{
    if (!m_ClearArmed)
    {
        m_ClearArmed = true;
        m_ClearPrompt->SetActive(true);
        // Leaves at most one disarm timer, so an older one cannot cut a new confirmation short.
        m_DisarmCall.Kill();
        m_DisarmCall = engine::Engine::Current().Tweens().DelayedCall(
            ConfirmSeconds, engine::Action::Bind(this, &ExitScreen::Disarm), true, this);
        return;
    }
    // Closes and disarms first, so the screen is back in its resting state before the progress
    // goes.
    Hide();
    ClearProgress();
}

void ExitScreen::Disarm()
{
    m_ClearArmed = false;
    // Needed when the dialog closes before the delay is over; otherwise the old timer would still
    // fire later.
    m_DisarmCall.Kill();
    if (engine::GameObject* prompt = m_ClearPrompt.Get())
    {
        prompt->SetActive(false);
    }
}

} // namespace game
