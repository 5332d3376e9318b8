/*
 * Turns the button's state changes into a scale and a click sound. The pointer overrides keep
 * m_Held, which lets PressTransition tell a finger dragged off the button from a finished press,
 * while m_SoundPlayed limits the sound. InstantClearState resets the scale and both flags through
 * Release.
 */
#include "game/ui/ScalableButton.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/device/AudioSystem.h"

namespace game
{

void ScalableButton::OnPointerDown(const engine::ui::PointerEventData& data)
{
    m_Held = true;
    engine::ui::Button::OnPointerDown(data);
}

void ScalableButton::OnPointerUp(const engine::ui::PointerEventData& data)
{
    m_Held = false;
    engine::ui::Button::OnPointerUp(data);
    m_SoundPlayed = false; // the press is over, whatever state it ends in
}

void ScalableButton::DoStateTransition(engine::ui::SelectionState state, bool)
{
    PressTransition(state);
}

void ScalableButton::PressTransition(engine::ui::SelectionState state)
{
    if (!GetGameObject().ActiveInHierarchy())
    {
        return;
    }
    if (state != engine::ui::SelectionState::Pressed)
    {
        GetGameObject().GetTransform().SetLocalScale(glm::vec3(1.0f));
        // With the finger still down the flag survives, so pressed, dragged off and pressed again
        // makes one click.
        if (!m_Held)
        {
            m_SoundPlayed = false;
        }
        return;
    }
    GetGameObject().GetTransform().SetLocalScale(glm::vec3(PressedScale));
    if (!m_SoundPlayed)
    {
        if (AudioSystem* audio = AudioSystem::Instance())
        {
            audio->PlayButtonClick();
        }
        m_SoundPlayed = true;
    }
}

void ScalableButton::InstantClearState()
{
    engine::ui::Button::InstantClearState();
    Release();
}

// Unlike PressTransition, this doesn't ask whether the object is active, so a button being
// deactivated gets its scale back too.
void ScalableButton::Release()
{
    GetGameObject().GetTransform().SetLocalScale(glm::vec3(1.0f));
    m_SoundPlayed = false;
    m_Held = false;
}

} // namespace game
