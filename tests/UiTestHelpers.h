#pragma once
// What the UI tests build and tap with: a rectangle pinned at one anchor
// point, the screen point of a canvas position, and a player's tap fed
// through the engine's input.

#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "platform/InputEvent.h"

#include <glm/vec2.hpp>

#include <string>
#include <utility>

namespace ui_test
{

// A child rectangle of `parent` with both anchors at `anchor`, its pivot in
// its middle, at `position` canvas units from the anchor.
inline engine::ui::RectTransform& AddRect(engine::GameObject& parent, std::string name, glm::vec2 anchor,
                                          glm::vec2 position, glm::vec2 size)
{
    engine::GameObject& object = parent.CreateChild(std::move(name));
    engine::ui::RectTransform& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// The screen point (y down) of a position on a 1080 x 1920 screen canvas,
// in canvas units from its centre (y up).
inline glm::vec2 ScreenOf(glm::vec2 canvasPosition)
{
    return {540.0f + canvasPosition.x, 960.0f - canvasPosition.y};
}

// A whole tap at a screen point: the finger down, `frames` frames, the
// finger up, `frames` frames.
inline void Tap(engine::Input& input, engine::HeadlessDriver& driver, glm::vec2 screen, int frames = 1)
{
    input.Feed(platform::InputEvent{platform::InputEventType::PointerDown, screen.x, screen.y, 1});
    driver.Frames(frames);
    input.Feed(platform::InputEvent{platform::InputEventType::PointerUp, screen.x, screen.y, 1});
    driver.Frames(frames);
}

} // namespace ui_test
