#pragma once
// A small main scene for UI tests: an engine with input, a screen canvas and
// an event system, plus helpers to add elements and script a finger.

#include "../../UiTestHelpers.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace engine::ui::test
{

class UiTestScene : public ::testing::Test
{
protected:
    engine::Engine Engine;
    engine::Input Input{Engine};
    engine::Scene& Main = Engine.Scenes().CreateScene("Main");
    engine::GameObject& CanvasObject = Main.CreateGameObject("Canvas");
    ui::Canvas& Screen = CanvasObject.AddComponent<ui::Canvas>();
    engine::HeadlessDriver Driver{Engine};

    UiTestScene()
    {
        CanvasObject.AddComponent<RectTransform>();
        Main.CreateGameObject("EventSystem").AddComponent<EventSystem>();
        Input.SetScreenSize({1080, 1920});
    }

    void Finish() { Engine.Scenes().FinishBuilding(Main); }

    // A child rectangle with one anchor point, pivot in the middle.
    static RectTransform& AddRect(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                                  glm::vec2 size)
    {
        return ui_test::AddRect(parent, std::move(name), anchor, position, size);
    }
    static Image& AddImage(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size)
    {
        return AddRect(parent, std::move(name), anchor, position, size).GetGameObject().AddComponent<Image>();
    }

    void Send(platform::InputEventType type, glm::vec2 at, std::int64_t finger = 1)
    {
        Input.Feed(platform::InputEvent{type, at.x, at.y, finger});
    }
    // A whole tap: down on one frame, up on the next.
    void Tap(glm::vec2 at) { ui_test::Tap(Input, Driver, at); }
};

} // namespace engine::ui::test
