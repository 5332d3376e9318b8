/*
 * Opens and closes a drop-down menu and passes its three switches on to the audio and vibration
 * services. Opening and closing go through Show, which keeps the animator's bool, m_Show and the
 * back-key mapping in step; the gear, the back key, an outside touch and a progress clear all lead
 * there. The animator then runs the clips built by AddMenuRoll, which scale and switch the menu
 * object. The switch handlers hold no state of their own: they write to the service, read it back
 * for the view and request a save. The authored setters have to run before Start, which asserts on
 * the widgets and subscribes to the buttons.
 */
#include "game/ui/Settings.h"

#include "game/device/AudioSystem.h"
#include "game/device/MappingController.h"
#include "game/device/Touch.h"
#include "game/device/Vibrator.h"
#include "game/persistence/SaveSystem.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

#include <algorithm>
#include <cassert>

namespace game
{

// Builds a controller with two states whose clips are callbacks that act on the menu directly. The
// object the animator passes to a clip is ignored, so host and menu can be different objects.
engine::Animator& Settings::AddMenuRoll(engine::GameObject& host, engine::GameObject& menu)
{
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(ShowParameter, engine::AnimatorParameterType::Bool);
    // The clips outlive this call, so they capture a Ref and look the menu up on each run; a menu
    // that is gone makes them do nothing.
    const engine::Ref<engine::GameObject> menuRef = &menu;
    const auto roll = [menuRef](bool opening)
    {
        return std::make_shared<engine::CallbackClip>(
            [menuRef, opening](engine::GameObject&, float t)
            {
                engine::GameObject* target = menuRef.Get();
                if (target == nullptr)
                {
                    return;
                }
                // Opening follows t and closing mirrors it: at t = 0.25 the height is 0.25 while
                // opening and 0.75 while closing. Values of t past 1 hold the end pose, 1 or 0.
                const float share = opening ? std::min(t, 1.0f) : 1.0f - std::min(t, 1.0f);
                target->GetTransform().SetLocalScale({1.0f, share, 1.0f});
                // The menu becomes active with the first height above 0 and inactive again only
                // once it is fully rolled up, so it stays visible through the whole closing roll.
                target->SetActive(share > 0.0f);
            });
    };
    controller->AddState("Hidden", RollSeconds, false, roll(false));
    controller->AddState("Shown", RollSeconds, false, roll(true));
    // The two conditions are opposites on one bool, so each value of it has one state to settle
    // in, and a change of mind leads back.
    controller->AddTransition("Hidden", "Shown").When(engine::AnimatorConditionMode::True, ShowParameter);
    controller->AddTransition("Shown", "Hidden").When(engine::AnimatorConditionMode::False, ShowParameter);
    engine::Animator& animator = host.AddComponent<engine::Animator>();
    animator.SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate); // taps depend on it, drawn or not
    animator.SetController(controller);
    animator.Play("Hidden", 0, 1.0f); // rolled up from the start, not rolling up
    // Hides the menu here as well, so it does not depend on when the animator first runs the clip.
    menu.SetActive(false);
    return animator;
}

void Settings::Start()
{
    assert(m_Animator && m_SettingsButton && m_MusicButton && m_SoundsButton && m_VibroButton &&
           m_SettingsRect && m_MusicBack && m_SoundBack && m_VibroBack &&
           "Settings needs its animator, buttons, area and switches");
    m_SettingsButton->OnClick.Subscribe(this, &Settings::ToggleMenu);
    m_MusicButton->OnClick.Subscribe(this, &Settings::ToggleMusic);
    m_SoundsButton->OnClick.Subscribe(this, &Settings::ToggleSounds);
    m_VibroButton->OnClick.Subscribe(this, &Settings::ToggleVibro);
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->ClearingProgress.Subscribe(this, &Settings::OnClearingProgress);
    }
    const AudioSystem* audio = AudioSystem::Instance();
    const Vibrator* vibrator = Vibrator::Instance();
    // A missing service is shown as on; otherwise the view takes the service's current state, not
    // a default of this menu.
    ShowSwitch(*m_MusicBack, m_MusicState.Get(), audio == nullptr || audio->MusicActive());
    ShowSwitch(*m_SoundBack, m_SoundState.Get(), audio == nullptr || audio->SoundsActive());
    ShowSwitch(*m_VibroBack, m_VibroState.Get(), vibrator == nullptr || vibrator->VibratorActive());
}

void Settings::OnDestroy()
{
    // Widgets are checked one by one, because a button may already be gone when this component is
    // destroyed.
    if (engine::ui::Button* button = m_SettingsButton.Get())
    {
        button->OnClick.Unsubscribe(this, &Settings::ToggleMenu);
    }
    if (engine::ui::Button* button = m_MusicButton.Get())
    {
        button->OnClick.Unsubscribe(this, &Settings::ToggleMusic);
    }
    if (engine::ui::Button* button = m_SoundsButton.Get())
    {
        button->OnClick.Unsubscribe(this, &Settings::ToggleSounds);
    }
    if (engine::ui::Button* button = m_VibroButton.Get())
    {
        button->OnClick.Unsubscribe(this, &Settings::ToggleVibro);
    }
}

// Looks the main camera up on first use and again whenever the kept reference is empty. The result
// can still be null when there is no main camera.
engine::ui::Camera* Settings::Camera()
{
    if (!m_Camera)
    {
        m_Camera = engine::ui::Camera::Main();
    }
    return m_Camera.Get();
}

void Settings::Show(bool show)
{
    m_Animator->SetBool(ShowID, show);
    m_Show = show;
    if (MappingController* mapping = MappingController::Instance())
    {
        // Both branches bind the same object and method, because the action given for removal has
        // to match the one that was registered.
        const engine::Action back = engine::Action::Bind(this, &Settings::Back);
        if (show)
        {
            mapping->RegisterBackMapping(back);
        }
        else
        {
            mapping->UnregisterBackMapping(back);
        }
    }
}

void Settings::ToggleMenu()
{
    Show(!m_Show);
}

void Settings::Back()
{
    Show(false);
}

void Settings::Update()
{
    if (!m_Show || !Touch::HasInput())
    {
        return;
    }
    const glm::vec3 position = Touch::Position();
    // Closing clears m_Show, so a finger that stays down outside the menu closes it once and later
    // frames return early.
    if (!m_SettingsRect->ContainsScreenPoint({position.x, position.y}, Camera()))
    {
        Show(false);
    }
}

void Settings::ShowSwitch(engine::ui::Image& back, engine::ui::Text* state, bool on) const
{
    back.SetSprite(on ? m_On : m_Off);
    if (state != nullptr)
    {
        state->SetText(on ? OnText : OffText);
    }
}

// The switches live in the preferences, which every save flushes.
void Settings::SaveSwitchesSoon()
{
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->RequestSave();
    }
}

// Without an audio system a tap changes neither the view nor the preferences. The view is drawn
// from a second read of the flag, after the set, and ToggleSounds and ToggleVibro follow the same
// order.
void Settings::ToggleMusic()
{
    if (AudioSystem* audio = AudioSystem::Instance())
    {
        audio->SetMusicActive(!audio->MusicActive());
        ShowSwitch(*m_MusicBack, m_MusicState.Get(), audio->MusicActive());
        SaveSwitchesSoon();
    }
}

void Settings::ToggleSounds()
{
    if (AudioSystem* audio = AudioSystem::Instance())
    {
        audio->SetSoundsActive(!audio->SoundsActive());
        ShowSwitch(*m_SoundBack, m_SoundState.Get(), audio->SoundsActive());
        SaveSwitchesSoon();
    }
}

void Settings::ToggleVibro()
{
    if (Vibrator* vibrator = Vibrator::Instance())
    {
        vibrator->SetVibratorActive(!vibrator->VibratorActive());
        ShowSwitch(*m_VibroBack, m_VibroState.Get(), vibrator->VibratorActive());
        SaveSwitchesSoon();
    }
}

} // namespace game
