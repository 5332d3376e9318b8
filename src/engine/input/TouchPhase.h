#pragma once

namespace engine
{

// Where a touch is in its life, as seen on one frame.
enum class TouchPhase
{
    Began,      // the finger went down this frame
    Moved,      // it moved this frame
    Stationary, // it is down and did not move
    Ended,      // it was lifted this frame
    Canceled,   // the system took it away (focus lost); no click
};

} // namespace engine
