/*
 * Drains SDL's queue into a FrameEvents, one Translate call per event, with pointer positions
 * scaled to window pixels. Three flags outlast a single poll: m_Paused and m_QuitReceived suppress
 * repeated reports, and m_MouseDown decides which mouse events count. SetPaused is the one place
 * that changes the paused state, so app and window events that announce the same change yield a
 * single Pause event. Input and app events go to separate lists, so their order relative to each
 * other is not kept.
 */
#include "platform/sdl/SdlEventSource.h"

#include <SDL.h>

namespace platform
{

SdlEventSource::SdlEventSource(SDL_Window* window) : m_Events(SDL_INIT_EVENTS), m_Window(window) {}

void SdlEventSource::PollEvents(FrameEvents& out)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        Translate(event, out);
    }
}

// Read afresh for each mouse event, so a window moved to a screen of another density is followed.
// A window 540 points and 1080 pixels wide gives 2, which puts a click at x 100 on pixel 200.
float SdlEventSource::PixelsPerPointX() const
{
    if (m_Window == nullptr)
    {
        return 1.0f;
    }
    int points = 0;
    int pixels = 0;
    SDL_GetWindowSize(m_Window, &points, nullptr);
    SDL_GetWindowSizeInPixels(m_Window, &pixels, nullptr);
    // A width of zero points would divide by zero, so the scale falls back to 1.
    return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

float SdlEventSource::PixelsPerPointY() const
{
    if (m_Window == nullptr)
    {
        return 1.0f;
    }
    int points = 0;
    int pixels = 0;
    SDL_GetWindowSize(m_Window, nullptr, &points);
    SDL_GetWindowSizeInPixels(m_Window, nullptr, &pixels);
    return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

void SdlEventSource::SetPaused(bool paused, FrameEvents& out)
{
    // Minimising may bring both a focus loss and a minimise event; the second one ends here.
    if (paused == m_Paused)
    {
        return;
    }
    m_Paused = paused;
    if (paused && m_MouseDown)
    {
        // Clearing the flag also drops the rest of the press: a later button-up matches the
        // released state and is ignored, so a cancelled pointer gets no PointerUp as well.
        m_MouseDown = false;
        out.Input.push_back({InputEventType::PointerCancel, 0.0f, 0.0f, InputEvent::MouseFingerId});
    }
    out.App.push_back({AppEventType::Pause, paused});
}

void SdlEventSource::Translate(const SDL_Event& event, FrameEvents& out)
{
    switch (event.type)
    {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        if (!m_QuitReceived)
        {
            m_QuitReceived = true;
            out.App.push_back({AppEventType::Quit, false});
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true, out);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false, out);
        break;
    case SDL_WINDOWEVENT:
        // Events of other windows must not pause this one or ask it to redraw.
        if (m_Window != nullptr && event.window.windowID != SDL_GetWindowID(m_Window))
        {
            break;
        }
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true, out);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetPaused(false, out);
            // Set even when the app was not paused, because the window's contents may need drawing
            // again either way.
            out.Exposed = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            // Mapped again after being hidden: that is a return, as a restore is.
            SetPaused(false, out);
            out.Exposed = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.Exposed = true;
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        // A held key sends repeated key-downs, and only the first has repeat 0.
        if (event.key.repeat == 0 &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
        {
            out.Input.push_back({InputEventType::BackKeyDown, 0.0f, 0.0f, InputEvent::MouseFingerId});
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Keeps downs and ups strictly alternating: a release whose press was never reported,
            // or a second press without a release, is dropped.
            if (down == m_MouseDown)
            {
                break;
            }
            m_MouseDown = down;
            out.Input.push_back({down ? InputEventType::PointerDown : InputEventType::PointerUp,
                                 static_cast<float>(event.button.x) * PixelsPerPointX(),
                                 static_cast<float>(event.button.y) * PixelsPerPointY(),
                                 InputEvent::MouseFingerId});
        }
        break;
    case SDL_MOUSEMOTION:
        // Like a finger, the mouse only counts while pressed.
        if (event.motion.which != SDL_TOUCH_MOUSEID && m_MouseDown)
        {
            out.Input.push_back(
                {InputEventType::PointerMove, static_cast<float>(event.motion.x) * PixelsPerPointX(),
                 static_cast<float>(event.motion.y) * PixelsPerPointY(), InputEvent::MouseFingerId});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // Touch positions come normalised to the window.
        int width = 1;
        // With no window the factors stay 1, leaving the position normalised. With a drawable 1080
        // pixels wide, a touch at 0.5 lands on 540.
        int height = 1;
        if (m_Window != nullptr)
        {
            SDL_GetWindowSizeInPixels(m_Window, &width, &height);
        }
        const InputEventType type = event.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                                    : event.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                                 : InputEventType::PointerMove;
        // Fingers need no pressed flag as the mouse does; each event is passed on under its own
        // id.
        out.Input.push_back({type, event.tfinger.x * static_cast<float>(width),
                             event.tfinger.y * static_cast<float>(height),
                             static_cast<std::int64_t>(event.tfinger.fingerId)});
        break;
    }
    default:
        break;
    }
}

} // namespace platform
