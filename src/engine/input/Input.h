#pragma once
// Input: the pointer and back-key state of the current frame.
//
// - The platform backend hands over each frame's events with Feed(); they are
//   applied at the next Input step of the frame (Update(), run by the frame
//   hook), so every component sees the same state for the whole frame.
// - Touches keep the order they went down in; GetTouch(0) is the first one.
//   The desktop mouse stands in for one finger while a button is held.
// - A finger that goes down and up between two frames is not lost: it reads
//   Began on one frame and Ended on the next.
// - An ended or cancelled touch is reported for one frame, then dropped.
// - BackKeyDown() is true on the one frame after the key went down.
// - The mouse position while no button is held is kept for hover effects.
//
// One Input is current at a time (like Engine); the UI reaches it through
// Current(). Main thread only.

#include "engine/event/Callback.h"
#include "engine/input/Touch.h"
#include "platform/InputEvent.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <vector>

namespace engine
{

class Engine;

class Input
{
public:
    // Without an engine the owner calls Update() once a frame itself.
    Input();
    // Steps itself in the engine's Input phase; the engine must outlive it.
    explicit Input(Engine& engine);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input* TryCurrent();

    // ---- Feeding (platform glue, tests)
    // Queues events for the next Update(); positions in drawable pixels, y down.
    void Feed(std::span<const platform::InputEvent> events);
    void Feed(const platform::InputEvent& event) { Feed(std::span<const platform::InputEvent>(&event, 1)); }
    // Applies the queued events: the state of the new frame.
    void Update();

    // Size of the drawable in pixels; canvases scale to it.
    void SetScreenSize(glm::ivec2 size) { m_ScreenSize = size; }
    glm::ivec2 ScreenSize() const { return m_ScreenSize; }

    // ---- Reading (this frame)
    int TouchCount() const { return static_cast<int>(m_Touches.size()); }
    // The touch at `index` (0 = the first finger down); a Canceled touch at
    // (0, 0) when there is none.
    Touch GetTouch(int index) const;
    bool BackKeyDown() const { return m_BackKeyDown; }
    // Where the mouse is while no button is held (for hover), if known.
    std::optional<glm::vec2> HoverPosition() const { return m_Hover; }

private:
    struct Finger
    {
        Touch State;
        glm::vec2 FramePosition{0.0f}; // position at the start of the frame
        bool DownThisFrame = false;
        bool Lifted = false;   // an up/cancel is waiting to be reported
        bool Canceled = false; // the pending lift is a cancel
        bool Reported = false; // Ended/Canceled was shown: drop next frame
    };

    Finger* FindFinger(std::int64_t id);
    void Apply(const platform::InputEvent& event);

    Engine* m_Engine = nullptr;
    Input* m_Previous = nullptr;
    std::vector<platform::InputEvent> m_Queue;
    std::vector<Finger> m_Fingers;
    std::vector<Touch> m_Touches;
    glm::ivec2 m_ScreenSize{1080, 1920};
    std::optional<glm::vec2> m_Hover;
    bool m_BackKeyDown = false;
};

} // namespace engine
