#pragma once

#include <cstdint>

namespace platform
{

enum class InputEventType
{
    PointerDown,
    PointerMove,
    PointerUp,
    // The pointer was taken away (focus lost mid-touch); treat as an up that does not click.
    PointerCancel,
    // Key-down edge of the back key (Escape on desktop); never repeats while held.
    BackKeyDown,
};

// One input event. Positions are in pixels of the drawable, origin at the
// top-left corner, y down.
struct InputEvent
{
    // The finger of the desktop mouse; real touches carry the system's ids.
    static constexpr std::int64_t MouseFingerId = -1;

    InputEventType Type = InputEventType::PointerDown;
    float X = 0.0f;
    float Y = 0.0f;
    std::int64_t FingerId = MouseFingerId;
};

} // namespace platform
