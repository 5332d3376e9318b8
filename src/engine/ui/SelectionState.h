#pragma once

namespace engine::ui
{

// The visual state of a button.
enum class SelectionState
{
    Normal,
    Highlighted, // the pointer hovers over it
    Pressed,     // held down with the pointer over it
    Selected,    // the last thing pressed
    Disabled,    // not interactable (its own flag or a UI group)
};

} // namespace engine::ui
