#pragma once
// WebEventSource: the page's mouse, touch, key, history and visibility
// events as the engine's input and life-cycle events. Escape, Backspace and
// the phone's back (a history entry the game keeps on top) are the back key. The browser calls the handlers
// between frames; PollEvents hands over what came since the last frame.
// Positions are in canvas pixels (CSS pixels times the device-pixel ratio).

#include "platform/IEventSource.h"

#include <functional>
#include <string>

namespace platform
{

class WebEventSource final : public IEventSource
{
public:
    // `canvas` is the canvas' CSS selector, e.g. "#canvas".
    explicit WebEventSource(std::string canvas);
    ~WebEventSource() override;
    WebEventSource(const WebEventSource&) = delete;
    WebEventSource& operator=(const WebEventSource&) = delete;

    void PollEvents(FrameEvents& out) override;

    void PushQuit();
    // Called right after the page was hidden or is going away: the browser
    // may give no further animation frame, so the app runs one at once to let
    // the game see the event (and save).
    void SetUrgentHandler(std::function<void()> handler) { m_Urgent = std::move(handler); }
    // Called when the page is shown again after being hidden (the app's loop
    // stops while hidden and starts again from here).
    void SetResumeHandler(std::function<void()> handler) { m_Resume = std::move(handler); }
    bool Paused() const { return m_Paused; }
    void PageHidden(); // from the page's pagehide event
    // Canvas pixels per CSS pixel, kept up to date by the canvas.
    void SetPixelRatio(double ratio) { m_PixelRatio = ratio; }

    void PushPointer(InputEventType type, double cssX, double cssY, std::int64_t finger);
    void PushPause(bool paused);
    void PushBack();
    bool MouseDown() const { return m_MouseDown; }
    void SetMouseDown(bool down) { m_MouseDown = down; }

private:
    std::string m_Canvas;
    FrameEvents m_Pending;
    double m_PixelRatio = 1.0;
    bool m_MouseDown = false;
    bool m_Paused = false;
    std::function<void()> m_Urgent;
    std::function<void()> m_Resume;
};

} // namespace platform
