/*
 * Turns queued pointer and back-key events into one steady set of touches per frame. Feed appends
 * to the queue; Update passes its events through Apply, which changes the finger records, and then
 * rebuilds the touch list that GetTouch reads. Finger records carry over from frame to frame,
 * while the touch list is made anew each time. Instances chain through a file-level current
 * pointer: a new one remembers the one before it and puts it back when destroyed, so nested
 * instances must end in reverse order of creation.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine
{

namespace
{
Input* CurrentInput = nullptr;
}

Input::Input() : m_Previous(CurrentInput)
{
    CurrentInput = this;
}

Input::Input(Engine& engine) : Input()
{
    m_Engine = &engine;
    m_Engine->AddFrameHook(FramePhase::Input, Action::Bind(this, &Input::Update));
}

Input::~Input()
{
    if (m_Engine != nullptr)
    {
        m_Engine->RemoveFrameHook(FramePhase::Input, Action::Bind(this, &Input::Update));
    }
    // An instance that is no longer current leaves the pointer alone, so a newer one stays in
    // place.
    if (CurrentInput == this)
    {
        CurrentInput = m_Previous;
    }
}

Input* Input::TryCurrent()
{
    return CurrentInput;
}

void Input::Feed(std::span<const platform::InputEvent> events)
{
    m_Queue.insert(m_Queue.end(), events.begin(), events.end());
}

Input::Finger* Input::FindFinger(std::int64_t id)
{
    for (Finger& finger : m_Fingers)
    {
        if (finger.State.FingerId == id)
        {
            return &finger;
        }
    }
    return nullptr;
}

void Input::Update()
{
    // Touches reported as ended last frame are gone now.
    std::erase_if(m_Fingers, [](const Finger& finger) { return finger.Reported; });
    for (Finger& finger : m_Fingers)
    {
        // The baseline is taken before events are applied, so several moves in one frame give one
        // delta: x going 10, 12, 15 reports 5.
        finger.FramePosition = finger.State.Position;
        finger.DownThisFrame = false;
        finger.State.Phase = TouchPhase::Stationary;
    }
    m_BackKeyDown = false;

    // An event that would give a finger a second phase change in this frame
    // (lifted in the frame it went down, or down again before its lift was
    // seen) waits, with everything after it, for the next frame.
    std::size_t applied = 0;
    for (; applied < m_Queue.size(); ++applied)
    {
        const platform::InputEvent& event = m_Queue[applied];
        Finger* finger = FindFinger(event.FingerId);
        const bool isLift = event.Type == platform::InputEventType::PointerUp ||
                            event.Type == platform::InputEventType::PointerCancel;
        // With a down and an up queued together, the first Update applies the down and stops here,
        // reporting Began. The next one has cleared DownThisFrame, so the up goes through and
        // reads Ended; the one after that erases the finger.
        if (finger != nullptr && ((isLift && finger->DownThisFrame) ||
                                  (event.Type == platform::InputEventType::PointerDown && finger->Lifted)))
        {
            break;
        }
        Apply(event);
    }
    // Events from the one that stopped the loop onward stay queued in their order.
    m_Queue.erase(m_Queue.begin(), m_Queue.begin() + static_cast<std::ptrdiff_t>(applied));

    m_Touches.clear();
    for (Finger& finger : m_Fingers)
    {
        finger.State.DeltaPosition = finger.State.Position - finger.FramePosition;
        if (finger.Lifted)
        {
            finger.State.Phase = finger.Canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            finger.Reported = true;
        }
        else if (!finger.DownThisFrame)
        {
            // Only the net movement counts, so a finger that moved and came back within the frame
            // reads Stationary.
            finger.State.Phase =
                finger.State.DeltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        m_Touches.push_back(finger.State);
    }
}

void Input::Apply(const platform::InputEvent& event)
{
    const glm::vec2 position(event.X, event.Y);
    Finger* finger = FindFinger(event.FingerId);
    switch (event.Type)
    {
    case platform::InputEventType::PointerDown:
        if (finger == nullptr)
        {
            Finger added;
            added.State.FingerId = event.FingerId;
            added.State.Position = position;
            added.State.Phase = TouchPhase::Began;
            added.FramePosition = position;
            added.DownThisFrame = true;
            m_Fingers.push_back(added);
        }
        else
        {
            finger->State.Position = position; // a repeated down is a move
        }
        if (event.FingerId == platform::InputEvent::MouseFingerId)
        {
            m_Hover.reset();
        }
        break;
    case platform::InputEventType::PointerMove:
        // Moves after a lift are ignored for touches, so the reported end position stays where the
        // finger was lifted; for the mouse they update the hover position instead.
        if (finger != nullptr && !finger->Lifted)
        {
            finger->State.Position = position;
        }
        else if (event.FingerId == platform::InputEvent::MouseFingerId)
        {
            m_Hover = position;
        }
        break;
    case platform::InputEventType::PointerUp:
    case platform::InputEventType::PointerCancel:
        if (finger != nullptr && !finger->Lifted)
        {
            finger->State.Position = position;
            finger->Lifted = true;
            finger->Canceled = event.Type == platform::InputEventType::PointerCancel;
        }
        // Hover was cleared when the button went down and resumes here, at the point of release.
        if (event.FingerId == platform::InputEvent::MouseFingerId)
        {
            m_Hover = position;
        }
        break;
    case platform::InputEventType::BackKeyDown:
        m_BackKeyDown = true;
        break;
    }
}

Touch Input::GetTouch(int index) const
{
    if (index < 0 || index >= TouchCount())
    {
        return Touch{};
    }
    return m_Touches[static_cast<std::size_t>(index)];
}

} // namespace engine
