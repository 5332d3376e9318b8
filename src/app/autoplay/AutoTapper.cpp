/*
 * Turns a request to tap a button into a scripted touch that travels the engine's own input path.
 * A request goes through Check, then TapAt queues the touch on the platform's event source; from
 * there Pump, a hook in the frame's input phase, polls the events and hands them to the input.
 * Awake has to find a scripted event source first, otherwise no delivery is made and taps are
 * refused with NoPlatform. Busy watches both ends of that path, the queue and the input's touches,
 * so one tap ends before the next is queued.
 */
#include "app/autoplay/AutoTapper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGroup.h"
#include "game/core/Platform.h"
#include "platform/headless/ScriptedEvents.h"

#include <cmath>

namespace app
{
namespace
{

// The component that gets the pointer when `element` is hit: the first
// pointer handler on it or above it, as the event system picks it.
const engine::Component* HandlerOf(const engine::ui::Graphic* element)
{
    if (element == nullptr)
    {
        return nullptr;
    }
    // The climb starts at the hit element itself, so a hit on a label inside a button resolves to
    // the button. An inactive or disabled handler is passed over and the search goes on upwards.
    for (const engine::Transform* t = &element->GetGameObject().GetTransform(); t != nullptr; t = t->Parent())
    {
        for (const auto& component : t->GetGameObject().Components())
        {
            if (component->IsActiveAndEnabled() &&
                dynamic_cast<const engine::ui::IPointerHandler*>(component.get()) != nullptr)
            {
                return component.get();
            }
        }
    }
    return nullptr;
}

} // namespace

void AutoTapper::Awake()
{
    // The cast gives null for a source of another kind as well as for no source.
    m_Events = dynamic_cast<platform::ScriptedEvents*>(game::Platform().Events);
    if (m_Events == nullptr)
    {
        engine::Log::Error("auto-player: the platform takes no scripted taps, so nothing is played");
        return;
    }
    engine::Engine& engine = engine::Engine::Current();
    // Before the input's own step when the tapper makes the input, so a
    // queued event is seen on the frame it is handed over.
    m_PumpHook = engine::Action::Bind(this, &AutoTapper::Pump);
    engine.AddFrameHook(engine::FramePhase::Input, m_PumpHook);
    if (engine::Input::TryCurrent() == nullptr)
    {
        m_OwnInput = std::make_unique<engine::Input>(engine);
    }
    // Made last, so a non-null m_Delivery also tells the other methods that Awake got all the way
    // through.
    m_Delivery = std::make_unique<FrameEventDelivery>(engine, *engine::Input::TryCurrent());
}

void AutoTapper::OnDestroy()
{
    // Without a delivery Awake returned early and no hook was added, so there is none to remove.
    if (m_Delivery != nullptr)
    {
        engine::Engine::Current().RemoveFrameHook(engine::FramePhase::Input, m_PumpHook);
    }
    // The delivery was built on a reference to the input, so it goes before the input that may be
    // owned here.
    m_Delivery.reset();
    m_OwnInput.reset();
}

void AutoTapper::Pump()
{
    if (m_Events == nullptr || m_Delivery == nullptr || m_Events->IsEmpty())
    {
        return;
    }
    platform::FrameEvents events;
    m_Events->PollEvents(events);
    m_Delivery->Deliver(events);
}

engine::Input* AutoTapper::CurrentInput() const
{
    // Looked up on each call rather than kept, because the input may belong to something else in
    // the run.
    return m_Delivery != nullptr ? engine::Input::TryCurrent() : nullptr;
}

bool AutoTapper::Busy() const
{
    const engine::Input* input = CurrentInput();
    // Events still queued cover the time before the input has seen them; the touch count covers a
    // finger that is down after the queue has run empty.
    return m_Events != nullptr && (!m_Events->IsEmpty() || (input != nullptr && input->TouchCount() > 0));
}

std::optional<glm::vec2> AutoTapper::ScreenCentre(const engine::ui::Button& button)
{
    const auto* rect = button.GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr || rect->GetCanvas() == nullptr)
    {
        return std::nullopt;
    }
    glm::vec2 centre(0.0f);
    for (const glm::vec2& corner : rect->ScreenCorners())
    {
        // The mean of the four corners, which also holds for a rotated rectangle: (10,20),
        // (110,20), (110,60) and (10,60) give (60,40).
        centre += corner * 0.25f;
    }
    // A NaN would slip through the bounds test in Check, since every comparison with it is false.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
    {
        return std::nullopt;
    }
    return centre;
}

AutoTapper::TapResult AutoTapper::Check(const engine::ui::Button* button) const
{
    const engine::Input* input = CurrentInput();
    if (input == nullptr)
    {
        return TapResult::NoPlatform;
    }
    // Tested before the button, so a held tapper answers Holding even for a null one.
    if (m_Holding)
    {
        return TapResult::Holding;
    }
    if (button == nullptr || !button->IsActiveAndEnabled() ||
        engine::ui::UIGroup::EffectiveAlpha(button->GetGameObject()) <= 0.0f)
    {
        return TapResult::Hidden;
    }
    const std::optional<glm::vec2> centre = ScreenCentre(*button);
    const glm::vec2 screen(input->ScreenSize());
    // The edges count as on screen: with a width of 1080, x = 1080 passes and 1080.5 is Hidden.
    if (!centre || centre->x < 0.0f || centre->y < 0.0f || centre->x > screen.x || centre->y > screen.y)
    {
        return TapResult::Hidden;
    }
    if (!button->IsInteractable())
    {
        return TapResult::NotInteractable;
    }
    // A ray that hits nothing gives a null handler, which differs from the button and so also
    // reads as Covered.
    if (HandlerOf(engine::ui::EventSystem::RaycastTopmost(*centre).Element) != button)
    {
        return TapResult::Covered;
    }
    return TapResult::Tapped;
}

AutoTapper::TapResult AutoTapper::Tap(const engine::ui::Button* button)
{
    if (Busy())
    {
        return TapResult::Busy;
    }
    const TapResult check = Check(button);
    if (check != TapResult::Tapped)
    {
        return check;
    }
    // Check answers Tapped only when the centre exists, so the optional can be dereferenced here.
    return TapAt(*ScreenCentre(*button));
}

AutoTapper::TapResult AutoTapper::TapFirst(std::initializer_list<const engine::ui::Button*> buttons)
{
    // Stays the answer when the list is empty or holds only null buttons.
    TapResult result = TapResult::Hidden;
    for (const engine::ui::Button* button : buttons)
    {
        if (button == nullptr)
        {
            continue;
        }
        result = Tap(button);
        // These results would be the same for the remaining buttons, so the loop ends; Hidden,
        // NotInteractable and Covered concern one button and let the next have its turn.
        if (result == TapResult::Tapped || result == TapResult::Busy || result == TapResult::Holding ||
            result == TapResult::NoPlatform)
        {
            break;
        }
    }
    return result;
}

AutoTapper::TapResult AutoTapper::TapAt(glm::vec2 screen)
{
    // Repeats the tests made for Tap because callers may come here directly. A non-null input also
    // implies that m_Events is set, which the queueing below relies on.
    if (CurrentInput() == nullptr)
    {
        return TapResult::NoPlatform;
    }
    if (m_Holding)
    {
        return TapResult::Holding;
    }
    if (Busy())
    {
        return TapResult::Busy;
    }
    m_Events->QueueTap(screen.x, screen.y, FingerId);
    ++m_Taps;
    return TapResult::Tapped;
}

} // namespace app
