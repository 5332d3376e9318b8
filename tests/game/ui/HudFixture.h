#pragma once
// The economy's main scene (EconomyFixture) with a screen canvas of
// 1080 x 1920 units on a 1080 x 1920 screen (a unit is a pixel; the canvas
// centre is the screen point (540, 960)), an event system, input fed by the
// test, the headless platform and the audio service with a sounds source, so
// that taps go through the real UI and clicks are recorded.

#include "../../UiTestHelpers.h"
#include "../economy/EconomyFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/core/Platform.h"
#include "game/device/AudioSystem.h"
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <string>

namespace hud_test
{

class HudFixture : public economy_test::EconomyFixture
{
protected:
    HudFixture()
    {
        game::SetPlatform(Platform.Services());
        Input.SetScreenSize({1080, 1920});
        engine::GameObject& canvas = MainScene().CreateGameObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::RectTransform>();
        Canvas = &canvas;
        MainScene().CreateGameObject("EventSystem").AddComponent<engine::ui::EventSystem>();
        Audio = &MainScene().CreateGameObject("AudioSystem").AddComponent<game::AudioSystem>();
        Audio->SetSoundsSource(Platform.Audio().CreateSource());
        Audio->SetStorage(game::AudioClipsStorage(
            Platform.Audio().LoadClip("click.wav"), Platform.Audio().LoadClip("win.wav"),
            Platform.Audio().LoadClip("lose.wav"), Platform.Audio().LoadClip("coin.wav"),
            Platform.Audio().LoadClip("unlock.wav")));
    }
    ~HudFixture() override
    {
        // The platform goes before the engine's scenes: the audio service gives its source back first.
        if (game::AudioSystem* audio = Audio)
        {
            audio->SetSoundsSource(nullptr);
        }
        game::SetPlatform({});
    }

    // A centred rectangle on the canvas at `position` (canvas units from the centre).
    engine::ui::RectTransform& AddRect(engine::GameObject& parent, const std::string& name,
                                       glm::vec2 position, glm::vec2 size = {200.0f, 200.0f})
    {
        return ui_test::AddRect(parent, name, {0.5f, 0.5f}, position, size);
    }

    // The screen point of a canvas position.
    static glm::vec2 ScreenOf(glm::vec2 canvasPosition) { return ui_test::ScreenOf(canvasPosition); }

    void Down(glm::vec2 screen)
    {
        Input.Feed(platform::InputEvent{platform::InputEventType::PointerDown, screen.x, screen.y, 1});
        Driver.Frames(1);
    }
    void Up(glm::vec2 screen)
    {
        Input.Feed(platform::InputEvent{platform::InputEventType::PointerUp, screen.x, screen.y, 1});
        Driver.Frames(1);
    }
    void Tap(glm::vec2 screen) { ui_test::Tap(Input, Driver, screen); }

    int Clicks(const char* clip = "click.wav")
    {
        const auto& plays = Platform.Audio().Plays();
        return static_cast<int>(std::count_if(
            plays.begin(), plays.end(), [clip](const platform::AudioPlay& p) { return p.ClipPath == clip; }));
    }

    platform::HeadlessPlatform Platform;
    engine::Input Input{Engine};
    engine::HeadlessDriver Driver{Engine};
    engine::GameObject* Canvas = nullptr;
    game::AudioSystem* Audio = nullptr;
};

} // namespace hud_test
