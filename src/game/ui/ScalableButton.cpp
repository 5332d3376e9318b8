#include "game/ui/ScalableButton.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/device/AudioSystem.h"

namespace game
{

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
        Release();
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

void ScalableButton::Release()
{
    GetGameObject().GetTransform().SetLocalScale(glm::vec3(1.0f));
    m_SoundPlayed = false;
}

} // namespace game
