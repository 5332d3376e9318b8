#pragma once

#include "platform/AppEvent.h"
#include "platform/InputEvent.h"

#include <vector>

namespace platform
{

// What the platform reported since the last poll, in arrival order per list.
struct FrameEvents
{
    std::vector<InputEvent> Input;
    std::vector<AppEvent> App;
    // The window's picture was lost or damaged (shown again, uncovered,
    // resized): the next frame must be drawn even if nothing changed.
    bool Exposed = false;

    void Clear()
    {
        Input.clear();
        App.clear();
        Exposed = false;
    }
};

} // namespace platform
