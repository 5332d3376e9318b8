#pragma once
// EventSystem: routes the first touch (or the mouse) to the UI.
//
// Each Update it reads the current Input and:
//  - finds the top-most tap-catching element under the pointer: a Graphic
//    with RaycastTarget on, active and enabled, inside its rectangle, not
//    under a UI group with BlocksRaycasts off. Order: world canvases below
//    screen canvases, then Canvas::SortOrder, then hierarchy order (later
//    siblings on top);
//  - sends the pointer to the first IPointerHandler / IDragHandler on that
//    element or its parents: enter/exit (hover), down, up, click (released
//    over the element that got the down), and drags once the pointer moved
//    DragThreshold pixels with a drag handler above the pressed element (the
//    pressed button then gets its up and no click);
//  - moves the selection to the pressed element (or clears it).
// A non-interactable button still catches the tap (nothing behind it gets it);
// it just does not react. Put one EventSystem in the main scene.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine
{
class Input;
}

namespace engine::ui
{

class Canvas;
class Graphic;

struct RaycastHit
{
    Graphic* Element = nullptr;
    Canvas* OnCanvas = nullptr;
};

class EventSystem : public Component
{
public:
    float DragThreshold = 10.0f; // pixels

    // The first active event system of the loaded scenes, or null.
    static EventSystem* Current();

    // Every tap-catching element under the screen point, top-most first.
    static void RaycastAll(glm::vec2 screen, std::vector<RaycastHit>& hits);
    static RaycastHit RaycastTopmost(glm::vec2 screen);
    // Root canvases of the loaded scenes in draw order (bottom first).
    static void CollectCanvases(std::vector<Canvas*>& canvases);

    GameObject* Selected() const;
    void SetSelected(GameObject* object);

    // One step of pointer routing from `input` (Update calls it with the current Input).
    void Process(const Input& input);

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Handlers
    {
        Ref<Component> Pointer;
        Ref<Component> Drag;
        const Camera* EventCamera = nullptr;
    };
    // Kept out of line, so that an idle frame's check in Process pays no
    // set-up for the routing it skips.
    [[gnu::noinline]] void Route(const Input& input);
    Handlers HandlersAt(glm::vec2 screen);
    void SetHover(const Ref<Component>& hover, const PointerEventData& data);
    void Press(const Handlers& at, PointerEventData& data);
    void Move(const Handlers& at, PointerEventData& data);
    void Release(PointerEventData& data, bool canceled);

    Ref<Component> m_Hover;
    Ref<Component> m_Press;
    Ref<Component> m_Drag;
    Ref<Component> m_Selected;
    Ref<Camera> m_PressCamera;
    glm::vec2 m_PressPosition{0.0f};
    glm::vec2 m_LastPosition{0.0f};
    bool m_Down = false;
    bool m_Dragging = false;
    bool m_EligibleForClick = false;
};

} // namespace engine::ui
