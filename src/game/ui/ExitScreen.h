#pragma once
// ExitScreen: the exit dialog, toggled by the back key. Its Toggle is
// registered for its content as long as the dialog exists: closed, it
// answers only when no other screen is open; up, like any screen, when it is
// drawn on top. A won level closes it.
//
// - Exit quits the app; Cancel closes the dialog.
// - Clear progress asks first: the first tap shows the confirmation prompt
//   for ConfirmSeconds (real time); a second tap within that time deletes the
//   save and starts the game over from the first level of the first world
//   (ClearProgress). The sound and vibration switches stay. Closing the
//   dialog withdraws the question.
//
// Widgets are authored (all required).

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace game
{

class ExitScreen : public engine::Component
{
public:
    static constexpr float ConfirmSeconds = 4.0f;

    // Authored.
    void SetContent(engine::GameObject* content) { m_Content = content; }
    void SetButtons(engine::ui::Button* exit, engine::ui::Button* cancel, engine::ui::Button* clearProgress)
    {
        m_ExitButton = exit;
        m_CancelButton = cancel;
        m_ClearProgress = clearProgress;
    }
    // Shown while a second tap on the clear-progress button would clear.
    void SetClearPrompt(engine::GameObject* prompt) { m_ClearPrompt = prompt; }

    void Toggle();
    void Hide();
    void Exit();
    void Cancel();
    void Clear();

    bool Shown() const { return m_Content && m_Content->ActiveSelf(); }
    engine::ui::Button* ExitButton() const { return m_ExitButton.Get(); }
    bool ClearArmed() const { return m_ClearArmed; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Disarm();

    engine::Ref<engine::GameObject> m_Content;
    engine::Ref<engine::ui::Button> m_ExitButton;
    engine::Ref<engine::ui::Button> m_CancelButton;
    engine::Ref<engine::ui::Button> m_ClearProgress;
    engine::Ref<engine::GameObject> m_ClearPrompt;
    bool m_ClearArmed = false;
    engine::Tween m_DisarmCall;
};

} // namespace game
