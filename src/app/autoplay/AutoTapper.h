#pragma once
// app/autoplay: the auto-player (tapper and parts), its stats, summary, balance report and progress bar.
//
// AutoTapper: the auto-player's finger, for runs without a player (headless,
// screenshots). The other parts of the auto-player ask it to tap a button; it
// taps the centre of the button's rectangle on screen by queueing a touch down
// and up on the headless platform's scripted event source, and the engine's
// input and event system deliver the tap to whatever is on top there, as they
// do for a player's finger. The game's methods are never called.
//
// It taps only what a player could: a button that is shown (active, not faded
// out, on screen), takes taps, and is the top-most thing under its centre. One
// tap at a time: down on one frame, up on the next; Busy until the event
// system has seen the lift.
//
// Loops that run the game headless just step the engine, so the tapper also
// hands the platform's events to the input in the frame's input step, and
// makes the input itself when the run has none. Hold() stops it for good
// (a pose kept for a screenshot).

#include "app/run/FrameEventDelivery.h"

#include "engine/event/Callback.h"
#include "engine/input/Input.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <memory>
#include <optional>

namespace engine::ui
{
class Button;
}
namespace platform
{
class ScriptedEvents;
}

namespace app
{

class AutoTapper : public engine::Component
{
public:
    // A finger rather than the mouse: a lifted finger leaves no hover behind.
    static constexpr std::int64_t FingerId = 0;

    enum class TapResult
    {
        Tapped,
        Busy,            // a tap is still under way
        Holding,         // Hold() was called
        NoPlatform,      // the platform takes no scripted taps
        Hidden,          // inactive, faded out, off screen or without a rectangle
        NotInteractable, // shown but does not take taps now
        Covered,         // something else is on top at its centre
    };

    // Taps the button's centre when a player could tap it.
    TapResult Tap(const engine::ui::Button* button);
    // Why Tap would refuse the button now (Tapped: it would not).
    TapResult Check(const engine::ui::Button* button) const;
    // Taps the first of the buttons that a player could tap now (null ones
    // are skipped); the result for the last one tried.
    TapResult TapFirst(std::initializer_list<const engine::ui::Button*> buttons);
    // A tap at a screen point (pixels, top-left origin, y down), whatever is there.
    TapResult TapAt(glm::vec2 screen);

    // The centre of the button's rectangle on screen, if it has one on a canvas.
    static std::optional<glm::vec2> ScreenCentre(const engine::ui::Button& button);

    bool Busy() const;
    void Hold() { m_Holding = true; }
    bool Holding() const { return m_Holding; }
    int Taps() const { return m_Taps; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Pump();
    engine::Input* CurrentInput() const;

    platform::ScriptedEvents* m_Events = nullptr;
    std::unique_ptr<engine::Input> m_OwnInput;
    std::unique_ptr<FrameEventDelivery> m_Delivery;
    engine::Action m_PumpHook;
    bool m_Holding = false;
    int m_Taps = 0;
};

// The AutoTapper on a part's object, for parts that ask every frame: looked
// up once, and again only once that tapper is gone (as the look-up, it skips
// one whose destruction has run).
class TapperLink
{
public:
    AutoTapper* Get(const engine::Component& part)
    {
        AutoTapper* tapper = m_Tapper.Get();
        if (tapper == nullptr || tapper->IsDestroyed())
        {
            tapper = part.GetComponent<AutoTapper>();
            m_Tapper = tapper;
        }
        return tapper;
    }

private:
    engine::Ref<AutoTapper> m_Tapper;
};

} // namespace app
