/*
 * Pushes hand-made events into SDL's own queue and checks what one PollEvents call makes of them.
 * The fixture starts SDL on its dummy drivers, then makes the source, then empties the queue, so a
 * test sees only what it pushed itself. Poll hands back a fresh FrameEvents each time, while the
 * source keeps its own state between polls, such as being paused or having a pressed pointer.
 * Several tests rest on that: they poll more than once, or push a sequence whose order decides the
 * result.
 */
#include "platform/sdl/SdlEventSource.h"

#include "SdlTestDrivers.h"
#include "platform/common/StderrLog.h"
#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <optional>

namespace platform
{
namespace
{

// The source sits in an optional because it must be made after SDL has started and destroyed
// before SDL stops; a plain member would live outside both.
class SdlEventSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SDL reads the driver variables when the video subsystem starts, so they have to be set
        // before SDL_InitSubSystem.
        UseDummySdlDrivers();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        m_Source.emplace();
        // Starting SDL can queue events of its own; left there, they would add to the counts the
        // tests expect.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        m_Source.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // The event names no window (its windowID stays 0), so these tests need no real window to
    // exist. SDL_PushEvent returns 1 only when the event was queued: 0 means a filter dropped it,
    // a negative value an error.
    static void PushWindowEvent(SDL_WindowEventID id)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // A non-zero `repeat` marks the key-downs SDL sends while a key is held.
    static void PushKey(SDL_Keycode key, Uint8 repeat)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // `which` is the mouse's id; SDL_TOUCH_MOUSEID there marks a mouse event that SDL made from a
    // touch.
    static void PushMouseButton(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void PushMouseMotion(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Drains everything pushed since the last call. The result starts empty, so whatever a later
    // poll reports is new, not left over.
    FrameEvents Poll()
    {
        FrameEvents events;
        m_Source->PollEvents(events);
        return events;
    }

    std::optional<SdlEventSource> m_Source;
};

// Minimising a window brings several events at once, and each alone could mean a pause. The source
// must report changes of state, not events: three go in and one Pause comes out.
TEST_F(SdlEventSourceTest, MinimiseAndRestorePauseAndResumeOnceEach)
{
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    FrameEvents events = Poll();
    ASSERT_EQ(events.App.size(), 1u);
    EXPECT_EQ(events.App[0].Type, AppEventType::Pause);
    EXPECT_TRUE(events.App[0].Paused);

    // The paused state outlives the poll that reported it, so another loss of focus in a later
    // poll adds nothing.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(Poll().App.empty()) << "already paused";

    // A resume is the same Pause event with Paused false; the second of these two events finds the
    // source already running.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    events = Poll();
    ASSERT_EQ(events.App.size(), 1u);
    EXPECT_EQ(events.App[0].Type, AppEventType::Pause);
    EXPECT_FALSE(events.App[0].Paused);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Poll().App.empty()) << "already running";
}

// Hidden and shown again (unmapped and mapped, no window manager needed) is a
// pause and a resume; whatever loses the window's picture asks for a redraw.
TEST_F(SdlEventSourceTest, ShownAgainResumesAndExposureAsksForARedraw)
{
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    FrameEvents events = Poll();
    ASSERT_EQ(events.App.size(), 1u);
    EXPECT_TRUE(events.App[0].Paused);
    // Hiding alone asks for no redraw, while being shown again sets both the resume and Exposed.
    EXPECT_FALSE(events.Exposed);
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    events = Poll();
    ASSERT_EQ(events.App.size(), 1u);
    EXPECT_FALSE(events.App[0].Paused);
    EXPECT_TRUE(events.Exposed);
    // These two ask for a redraw without touching the paused state, so no app event may come with
    // them.
    for (const SDL_WindowEventID id : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED})
    {
        PushWindowEvent(id);
        events = Poll();
        EXPECT_TRUE(events.Exposed) << id;
        EXPECT_TRUE(events.App.empty()) << id;
    }
    // Exposed belongs to one poll: with nothing new in the queue it is false again.
    EXPECT_FALSE(Poll().Exposed);
}

// Quit is asked for twice before a single poll, once through the app and once as SDL's own close
// event, and the poll must still report one Quit. QuitRequested turns true as soon as Quit
// returns, before any polling.
TEST_F(SdlEventSourceTest, CloseReportsOneQuitAndGameQuitTakesTheSamePath)
{
    StderrLog log;
    SdlApp app(log, *m_Source);
    EXPECT_FALSE(app.QuitRequested());
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);

    const FrameEvents events = Poll();
    ASSERT_EQ(events.App.size(), 1u);
    EXPECT_EQ(events.App[0].Type, AppEventType::Quit);
    EXPECT_TRUE(m_Source->QuitReceived());
}

// Of four key-downs two count: the first Escape and the platform's back key. The held Escape
// (repeat 1) and the space bar give no input event.
TEST_F(SdlEventSourceTest, EscapeIsTheBackKeyOnItsDownEdgeOnly)
{
    PushKey(SDLK_ESCAPE, 0);
    PushKey(SDLK_ESCAPE, 1);
    PushKey(SDLK_SPACE, 0);
    PushKey(SDLK_AC_BACK, 0);
    const FrameEvents events = Poll();
    ASSERT_EQ(events.Input.size(), 2u);
    EXPECT_EQ(events.Input[0].Type, InputEventType::BackKeyDown);
    EXPECT_EQ(events.Input[1].Type, InputEventType::BackKeyDown);
}

// Six mouse events go in and three come out. The motion to 1, 1 comes before the press and the one
// to 30, 30 after the release, so neither is a pointer move.
TEST_F(SdlEventSourceTest, MouseIsOneFingerThatCountsOnlyWhilePressed)
{
    PushMouseMotion(1, 1);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouseMotion(15, 25);
    PushMouseButton(SDL_MOUSEBUTTONUP, 16, 26);
    PushMouseMotion(30, 30);
    // Mouse events SDL makes up from touches would count a touch twice.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);

    const FrameEvents events = Poll();
    ASSERT_EQ(events.Input.size(), 3u);
    const InputEventType types[] = {InputEventType::PointerDown, InputEventType::PointerMove,
                                    InputEventType::PointerUp};
    const float xs[] = {10.0f, 15.0f, 16.0f};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(events.Input[i].Type, types[i]) << i;
        EXPECT_EQ(events.Input[i].X, xs[i]) << i;
        EXPECT_EQ(events.Input[i].FingerId, InputEvent::MouseFingerId) << i;
    }
    EXPECT_EQ(events.Input[0].Y, 20.0f);
}

// Losing focus in mid-press ends the press with a PointerCancel. The release that follows finds no
// pressed pointer and must add no PointerUp, hence two events and not three.
TEST_F(SdlEventSourceTest, PausingCancelsAPressedPointer)
{
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushMouseButton(SDL_MOUSEBUTTONUP, 10, 20);
    const FrameEvents events = Poll();
    ASSERT_EQ(events.Input.size(), 2u);
    EXPECT_EQ(events.Input[0].Type, InputEventType::PointerDown);
    EXPECT_EQ(events.Input[1].Type, InputEventType::PointerCancel);
}

// SDL gives touch positions as fractions of the window, here a quarter across and half way down.
// One struct serves both events with only its type changed, so the release comes from finger 42 as
// well.
TEST_F(SdlEventSourceTest, TouchesKeepTheirFingerIds)
{
    SDL_Event event{};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = 42;
    event.tfinger.x = 0.25f;
    event.tfinger.y = 0.5f;
    SDL_PushEvent(&event);
    event.type = SDL_FINGERUP;
    SDL_PushEvent(&event);

    const FrameEvents events = Poll();
    ASSERT_EQ(events.Input.size(), 2u);
    EXPECT_EQ(events.Input[0].Type, InputEventType::PointerDown);
    EXPECT_EQ(events.Input[0].FingerId, 42);
    EXPECT_EQ(events.Input[1].Type, InputEventType::PointerUp);
}

} // namespace
} // namespace platform
