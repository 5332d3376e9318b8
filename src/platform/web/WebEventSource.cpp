/*
 * Turns browser callbacks into input and app events that wait in m_Pending until PollEvents hands
 * them over. The constructor registers the handlers with this object as their user data; page
 * hiding and history back arrive instead through two exported C functions, which find the object
 * in PageHideTarget. Pausing and page hiding also run the urgent handler at once, inside the
 * browser's callback, after their events are queued. m_Paused holds the last known state, so
 * repeated reports of the same state add nothing.
 */
#include "platform/web/WebEventSource.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string_view>

namespace platform
{

namespace
{

// Serves CwWebBack as well as CwWebPageHide; while it is null both do nothing.
WebEventSource* PageHideTarget = nullptr;

EM_JS(void, CwListenForPageHide, (), {
    window.addEventListener(
        'pagehide', function() { _CwWebPageHide(); });
});

// The phone's back button or gesture: a history entry of the game's own on
// top of the page's, which back takes away; the game reads that as its back
// key and puts the entry again, so the page stays. After a reload the entry
// is still there.
// clang-format off
EM_JS(void, CwListenForHistoryBack, (), {
    const ours = function(state) { return state != null && typeof state == 'object' && state.crumbleworksBack == true; };
    if (!ours(history.state)) history.pushState({crumbleworksBack : true}, document.title);
    window.addEventListener('popstate', function(event) {
        // The event carries the state of the entry arrived at. If that is the game's own, it is
        // still in place and nothing was taken away, so this is no back press.
        if (ours(event.state)) return;
        history.pushState({crumbleworksBack : true}, document.title);
        _CwWebBack();
    });
});
// clang-format on

WebEventSource& Source(void* userData)
{
    return *static_cast<WebEventSource*>(userData);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* userData)
{
    WebEventSource& source = Source(userData);
    // A move reports no button change, so its button field says nothing and only down and up are
    // filtered by it.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
    {
        return false; // only the main button taps
    }
    switch (type)
    {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        source.SetMouseDown(true);
        source.PushPointer(InputEventType::PointerDown, event->targetX, event->targetY,
                           InputEvent::MouseFingerId);
        break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        // Hovering without a press is dropped, so a PointerMove from the mouse comes only between
        // a down and its up.
        if (source.MouseDown())
        {
            source.PushPointer(InputEventType::PointerMove, event->targetX, event->targetY,
                               InputEvent::MouseFingerId);
        }
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        // A release whose press did not start on the canvas is ignored, which keeps ups paired
        // with downs.
        if (source.MouseDown())
        {
            source.SetMouseDown(false);
            source.PushPointer(InputEventType::PointerUp, event->targetX, event->targetY,
                               InputEvent::MouseFingerId);
        }
        break;
    default:
        return false;
    }
    return true;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* userData)
{
    WebEventSource& source = Source(userData);
    InputEventType kind = InputEventType::PointerMove;
    switch (type)
    {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        kind = InputEventType::PointerDown;
        break;
    case EMSCRIPTEN_EVENT_TOUCHEND:
        kind = InputEventType::PointerUp;
        break;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL:
        kind = InputEventType::PointerCancel;
        break;
    default:
        break;
    }
    // The list also holds fingers that did not change. With two fingers down and one lifted, only
    // the lifted one may become a PointerUp; without the isChanged test the resting finger would
    // be released too.
    for (int i = 0; i < event->numTouches; ++i)
    {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged)
        {
            source.PushPointer(kind, touch.targetX, touch.targetY, touch.identifier);
        }
    }
    return true; // no emulated mouse events after a touch
}

// Escape and Backspace are the back key, once a press.
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* userData)
{
    const std::string_view key(event->key);
    if (key != "Escape" && key != "Backspace")
    {
        return false;
    }
    // A held key repeats its keydown; the repeats are dropped here but still kept from the browser
    // by the return below.
    if (!event->repeat)
    {
        Source(userData).PushBack();
    }
    return true; // not the browser's own use of the key
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData)
{
    Source(userData).PushPause(event->hidden != 0);
    return false;
}

} // namespace

WebEventSource::WebEventSource(std::string canvas) : m_Canvas(std::move(canvas))
{
    const char* target = m_Canvas.c_str();
    emscripten_set_mousedown_callback(target, this, true, OnMouse);
    emscripten_set_mousemove_callback(target, this, true, OnMouse);
    emscripten_set_mouseup_callback(target, this, true, OnMouse);
    emscripten_set_touchstart_callback(target, this, true, OnTouch);
    emscripten_set_touchmove_callback(target, this, true, OnTouch);
    emscripten_set_touchend_callback(target, this, true, OnTouch);
    emscripten_set_touchcancel_callback(target, this, true, OnTouch);
    emscripten_set_visibilitychange_callback(this, true, OnVisibility);
    // Listening on the window catches keys even when the canvas does not have the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKeyDown);
    if (PageHideTarget == nullptr)
    {
        CwListenForPageHide();
        CwListenForHistoryBack();
    }
    PageHideTarget = this;
}

WebEventSource::~WebEventSource()
{
    // The browser holds a bare pointer to this object, so each handler must be taken off before
    // the object goes.
    const char* target = m_Canvas.c_str();
    emscripten_set_mousedown_callback(target, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, true, nullptr);
    emscripten_set_touchstart_callback(target, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, true, nullptr);
    emscripten_set_touchend_callback(target, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    PageHideTarget = nullptr;
}

void WebEventSource::PollEvents(FrameEvents& out)
{
    // Appends to what the caller already has. Each list keeps its order of arrival, but the order
    // between an input and an app event is lost.
    out.Input.insert(out.Input.end(), m_Pending.Input.begin(), m_Pending.Input.end());
    out.App.insert(out.App.end(), m_Pending.App.begin(), m_Pending.App.end());
    m_Pending.Clear();
}

void WebEventSource::PushQuit()
{
    m_Pending.App.push_back(AppEvent{AppEventType::Quit, m_Paused});
}

void WebEventSource::PushPointer(InputEventType type, double cssX, double cssY, std::int64_t finger)
{
    // Scaled with the ratio at the time of the event: at ratio 2, a touch at CSS x 100.5 is stored
    // as 201. A later ratio change does not move queued events.
    m_Pending.Input.push_back(InputEvent{type, static_cast<float>(cssX * m_PixelRatio),
                                         static_cast<float>(cssY * m_PixelRatio), finger});
}

void WebEventSource::PushBack()
{
    // The position and finger are only fillers for a key.
    m_Pending.Input.push_back(InputEvent{InputEventType::BackKeyDown, 0.0f, 0.0f, InputEvent::MouseFingerId});
}

void WebEventSource::PushPause(bool paused)
{
    if (paused != m_Paused) // each transition once
    {
        m_Paused = paused;
        // Queued before the handlers run, so a frame run from within one already finds the event.
        m_Pending.App.push_back(AppEvent{AppEventType::Pause, paused});
        if (paused && m_Urgent)
        {
            m_Urgent();
        }
        if (!paused && m_Resume)
        {
            m_Resume();
        }
    }
}

void WebEventSource::PageHidden()
{
    // If the page was already hidden, this does nothing. Otherwise its urgent call comes before
    // the quit is queued, so the handler must run again below for the game to see the quit.
    PushPause(true);
    PushQuit();
    if (m_Urgent)
    {
        m_Urgent();
    }
}

} // namespace platform

// Called only from the script above, by name; without KEEPALIVE the linker could drop it as
// unused.
extern "C" EMSCRIPTEN_KEEPALIVE void CwWebBack()
{
    if (platform::PageHideTarget != nullptr)
    {
        platform::PageHideTarget->PushBack();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void CwWebPageHide()
{
    if (platform::PageHideTarget != nullptr)
    {
        platform::PageHideTarget->PageHidden();
    }
}
