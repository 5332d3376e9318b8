#pragma once
// Hands one frame's platform events to the engine: pointer and back-key
// events to the input model (applied at the frame's Input step), pause and
// resume to NotifyApplicationPause, a quit to NotifyApplicationQuit (once,
// however many quit events arrive).

#include "platform/FrameEvents.h"

namespace engine
{
class Engine;
class Input;
} // namespace engine

namespace app
{

class FrameEventDelivery
{
public:
    FrameEventDelivery(engine::Engine& engine, engine::Input& input) : m_Engine(engine), m_Input(input) {}

    // Call before Engine::Frame, so the frame sees its own events.
    void Deliver(const platform::FrameEvents& events);
    // Tells the engine the app ends, unless a quit event already did (a run
    // that stops by itself still lets the game save).
    void FinishQuit();
    bool QuitDelivered() const { return m_QuitDelivered; }

private:
    engine::Engine& m_Engine;
    engine::Input& m_Input;
    bool m_QuitDelivered = false;
};

} // namespace app
