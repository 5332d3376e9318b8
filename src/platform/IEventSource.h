#pragma once

#include "platform/FrameEvents.h"

namespace platform
{

// The producer of input and life-cycle events, polled once at the start of every frame.
class IEventSource
{
public:
    virtual ~IEventSource() = default;

    // Appends everything that arrived since the last poll to out (out is not cleared).
    virtual void PollEvents(FrameEvents& out) = 0;
};

} // namespace platform
