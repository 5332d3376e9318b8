#pragma once
// ScalableButton: the game's button. Instead of tinting, it shrinks to 0.95
// while pressed and plays the click sound once per press, when the finger
// goes down; any other state puts it back at scale 1. When the button's state
// is cleared at once (disabled, deactivated), it is back at 1 too.

#include "engine/ui/Button.h"

namespace game
{

class ScalableButton : public engine::ui::Button
{
public:
    static constexpr float PressedScale = 0.95f;

    bool SoundPlayed() const { return m_SoundPlayed; }

protected:
    void DoStateTransition(engine::ui::SelectionState state, bool instant) override;
    void InstantClearState() override;

    // The press behaviour itself, for buttons that gate it.
    void PressTransition(engine::ui::SelectionState state);

private:
    void Release();

    bool m_SoundPlayed = false;
};

} // namespace game
