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

    void Clear()
    {
        Input.clear();
        App.clear();
    }
};

} // namespace platform
