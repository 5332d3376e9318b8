#pragma once

#include "platform/IEventSource.h"
#include "platform/sdl/SdlSubsystem.h"

union SDL_Event;
struct SDL_Window;

namespace platform
{

// Pumps SDL's event queue and turns it into input and life-cycle events.
// - The left mouse button is one finger (InputEvent::MouseFingerId); real touch
//   events keep their finger ids; mouse events SDL makes up from touches are dropped.
// - Escape and the Android back button are the back key, key-down edge only.
// - Minimise, hiding or focus loss pauses, restore, showing or focus gain
//   resumes; exposure and resizing ask for a redraw (FrameEvents::Exposed); each
//   transition is reported once however many SDL events announce it. Pausing
//   cancels a pressed mouse pointer.
// - Closing the window (SDL_QUIT) reports one quit, however often it arrives.
class SdlEventSource final : public IEventSource
{
public:
    // window: where positions are converted from points to pixels; with none
    // (tests) mouse positions stay in points, touch positions stay normalised, and
    // window events of every window count.
    explicit SdlEventSource(SDL_Window* window = nullptr);

    void PollEvents(FrameEvents& out) override;

    bool QuitReceived() const { return m_QuitReceived; }
    bool Paused() const { return m_Paused; }

private:
    void Translate(const SDL_Event& event, FrameEvents& out);
    void SetPaused(bool paused, FrameEvents& out);
    float PixelsPerPointX() const;
    float PixelsPerPointY() const;

    SdlSubsystem m_Events;
    SDL_Window* m_Window;
    bool m_Paused = false;
    bool m_QuitReceived = false;
    bool m_MouseDown = false;
};

} // namespace platform
