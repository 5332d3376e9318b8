#pragma once
// What the event system tells UI components about the pointer. A component
// takes part by deriving from one of these besides Component; the event system
// finds the first such component on the hit element or its parents.

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine::ui
{

class Camera;

struct PointerEventData
{
    std::int64_t FingerId = 0;
    glm::vec2 Position{0.0f};            // screen pixels, top-left origin, y down
    glm::vec2 PressPosition{0.0f};       // where the pointer went down
    glm::vec2 Delta{0.0f};               // moved since the last event
    const Camera* EventCamera = nullptr; // the camera of the hit canvas (world canvases)
};

class IPointerHandler
{
public:
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Released over the same element that got the down, without a drag between.
    virtual void OnPointerClick(const PointerEventData&) {}
    // The event system's selection moved to / away from this element.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Whether a press on this element makes it the selection.
    virtual bool IsSelectable() const { return false; }

protected:
    ~IPointerHandler() = default;
};

class IDragHandler
{
public:
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // A press on this element stops its motion (a scroll view's inertia).
    virtual void OnDragPress(const PointerEventData&) {}

protected:
    ~IDragHandler() = default;
};

} // namespace engine::ui
