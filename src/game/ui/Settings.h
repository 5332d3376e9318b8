#pragma once
// Settings: the drop-down settings menu with its gear button and three
// switches (music, sounds, vibration).
//
// - The gear toggles the menu (the animator's bool "Show"); while it is open
//   its Back action is on the back-key stack, so the back key closes it.
// - AddMenuRoll gives the menu its drop-down: "Show" unrolls it from the gear
//   (its height from 0 to full) in RollSeconds and rolls it back; rolled up
//   it is inactive, so its switches take no taps.
// - While it is open, a finger on the screen outside the menu's rectangle
//   closes it (from the frame the finger goes down, before any click).
// - A switch flips its service's flag and then shows the service's actual
//   state (on or off background, and "On" or "Off" on its state text when it
//   has one), also when the service refused the change.
//
// Widgets are authored (all required but the state texts); the camera is the
// scene's main camera.

#include "engine/animation/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>

namespace game
{

class Settings : public engine::Component
{
public:
    static constexpr const char* ShowParameter = "Show";
    static constexpr std::int32_t ShowID = engine::Animator::StringToHash(ShowParameter);
    static constexpr float RollSeconds = 0.2f;

    // Adds to `host` the animator that rolls `menu` down and up on "Show",
    // with the menu rolled up (and inactive) from the start; for SetAnimator.
    static engine::Animator& AddMenuRoll(engine::GameObject& host, engine::GameObject& menu);

    // Authored.
    void SetAnimator(engine::Animator* animator) { m_Animator = animator; }
    void SetButtons(engine::ui::Button* settings, engine::ui::Button* music, engine::ui::Button* sounds,
                    engine::ui::Button* vibro)
    {
        m_SettingsButton = settings;
        m_MusicButton = music;
        m_SoundsButton = sounds;
        m_VibroButton = vibro;
    }
    void SetSettingsRect(engine::ui::RectTransform* rect) { m_SettingsRect = rect; }
    void SetBacks(engine::ui::Image* music, engine::ui::Image* sound, engine::ui::Image* vibro)
    {
        m_MusicBack = music;
        m_SoundBack = sound;
        m_VibroBack = vibro;
    }
    void SetStateTexts(engine::ui::Text* music, engine::ui::Text* sound, engine::ui::Text* vibro)
    {
        m_MusicState = music;
        m_SoundState = sound;
        m_VibroState = vibro;
    }
    void SetSprites(engine::Sprite on, engine::Sprite off)
    {
        m_On = std::move(on);
        m_Off = std::move(off);
    }

    void Show(bool show);
    void ToggleMenu();
    void Back();
    void ToggleMusic();
    void ToggleSounds();
    void ToggleVibro();

    bool Shown() const { return m_Show; }
    engine::ui::Button* SettingsButton() const { return m_SettingsButton.Get(); }
    engine::ui::Camera* Camera();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static constexpr const char* OnText = "On";
    static constexpr const char* OffText = "Off";

    void ShowSwitch(engine::ui::Image& back, engine::ui::Text* state, bool on) const;
    static void SaveSwitchesSoon();
    void OnClearingProgress()
    {
        if (m_Show)
        {
            Show(false);
        }
    }

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::ui::Button> m_SettingsButton;
    engine::Ref<engine::ui::Button> m_MusicButton;
    engine::Ref<engine::ui::Button> m_SoundsButton;
    engine::Ref<engine::ui::Button> m_VibroButton;
    engine::Ref<engine::ui::RectTransform> m_SettingsRect;
    engine::Ref<engine::ui::Image> m_MusicBack;
    engine::Ref<engine::ui::Image> m_SoundBack;
    engine::Ref<engine::ui::Image> m_VibroBack;
    engine::Ref<engine::ui::Text> m_MusicState;
    engine::Ref<engine::ui::Text> m_SoundState;
    engine::Ref<engine::ui::Text> m_VibroState;
    engine::Sprite m_On;
    engine::Sprite m_Off;
    bool m_Show = false;
    engine::Ref<engine::ui::Camera> m_Camera;
};

} // namespace game
