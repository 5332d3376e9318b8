#pragma once
// ScalableButton: the game's button. Instead of tinting, it shrinks to 0.95
// while pressed and plays the click sound once per press, when the finger
// goes down; any other state puts it back at scale 1. When the button's state
// is cleared at once (disabled, deactivated), it is back at 1 too.
//
// A press lasts from the finger going down to it going up: a finger dragged
// off the button lets it grow back, and dragged on again shrinks it again,
// but the press keeps its one click.

#include "engine/ui/Button.h"

namespace game
{

class ScalableButton : public engine::ui::Button
{
public:
    static constexpr float PressedScale = 0.95f;

    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;

protected:
    void DoStateTransition(engine::ui::SelectionState state, bool instant) override;
    void InstantClearState() override;

    // The press behaviour itself, for buttons that gate it.
    void PressTransition(engine::ui::SelectionState state);

private:
    void Release();

    bool m_SoundPlayed = false;
    bool m_Held = false; // the finger that went down on the button is still down
};

} // namespace game
