/*
 * Finds the element under the pointer and turns touch and hover input into handler calls. Update
 * hands the input to Process and on to Route, which raycasts at the pointer and calls Press, Move
 * or Release according to the touch's phase. Press records what is held and Release clears it,
 * while hover and selection live on between touches. Components are kept as Refs and resolved
 * again around the callbacks, since a handler may disable or destroy what another Ref points to.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawPlace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGroup.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine::ui
{

namespace
{

// Gives null for a component that is gone or not active and enabled, so callers treat it like an
// absent handler. A component disabled while held therefore gets no further calls and has to reset
// itself, as Button does in OnDisable.
template <class Interface>
Interface* As(const Ref<Component>& component)
{
    Component* live = component.Get();
    if (live == nullptr || !live->IsActiveAndEnabled())
    {
        return nullptr;
    }
    return detail::As<Interface>(live);
}

// Climbs from the object itself to the nearest ancestor with an active handler, so a tap on a
// label inside a button reaches the button. Within one object the first matching component wins.
template <class Interface>
Component* FindHandler(GameObject& start)
{
    for (Transform* t = &start.GetTransform(); t != nullptr; t = t->Parent())
    {
        for (const auto& component : t->GetGameObject().Components())
        {
            if (component->IsActiveAndEnabled() && detail::IsA<Interface>(*component))
            {
                return component.get();
            }
        }
    }
    return nullptr;
}

} // namespace

EventSystem* EventSystem::Current()
{
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->Scenes().FindFirstActive<EventSystem>() : nullptr;
}

namespace
{

// The root canvases of the loaded scenes in hierarchy order, active or not,
// as of one HierarchyEpoch: which canvases there are, where they sit and
// whether they are roots changes only with the epoch. Being active and
// enabled, the mode and the sort order are read on each use.
struct RootCanvasList
{
    // The epoch alone would not show that a different Engine has become current.
    const Engine* Owner = nullptr;
    std::uint64_t Epoch = 0;
    std::vector<Canvas*> Roots;
};

const std::vector<Canvas*>& RootCanvases(Engine& engine)
{
    // One list shared by all callers. The returned reference is refilled by the first call after
    // an epoch change, so it must not be kept.
    static RootCanvasList list;
    if (list.Owner == &engine && list.Epoch == HierarchyEpoch::Current())
    {
        return list.Roots;
    }
    list.Roots.clear();
    std::vector<Canvas*> found;
    engine.Scenes().ForEachLoaded(
        [&](const Scene& scene)
        {
            for (const auto& root : scene.Roots())
            {
                found.clear();
                root->GetComponentsInChildren(found, true);
                for (Canvas* canvas : found)
                {
                    // The search finds nested canvases too. They are left out because their
                    // graphics are already in the root canvas's Graphics(), and would otherwise be
                    // hit twice.
                    if (canvas->IsRootCanvas())
                    {
                        list.Roots.push_back(canvas);
                    }
                }
            }
        });
    list.Owner = &engine;
    list.Epoch = HierarchyEpoch::Current();
    return list.Roots;
}

} // namespace

void EventSystem::CollectCanvases(std::vector<Canvas*>& canvases)
{
    canvases.clear();
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr)
    {
        return;
    }
    for (Canvas* canvas : RootCanvases(*engine))
    {
        if (canvas->IsActiveAndEnabled())
        {
            canvases.push_back(canvas);
        }
    }
    // The sort must be stable: canvases equal in mode and SortOrder keep the hierarchy order in
    // which they were gathered.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return DrawnBelow(*a, *b); });
}

void EventSystem::RaycastAll(glm::vec2 screen, std::vector<RaycastHit>& hits)
{
    hits.clear();
    std::vector<Canvas*> canvases;
    CollectCanvases(canvases);
    UiLayoutMemo memo; // nothing moves during the raycast
    // Canvases and graphics are listed in drawing order, so both loops run backwards and the first
    // hit is the one on top. For a panel with a button and its label, the label is tested first
    // and the panel last.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
    {
        const Camera* camera = (*canvas)->Mode == CanvasMode::WorldSpace ? (*canvas)->EventCamera() : nullptr;
        const std::vector<Graphic*>& graphics = (*canvas)->Graphics();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic)
        {
            Graphic& element = **graphic;
            // Graphics() holds inactive elements as well, so they are filtered here, before the
            // costlier group and rectangle tests.
            if (!element.RaycastTarget() || !element.IsActiveAndEnabled())
            {
                continue;
            }
            const RectTransform* rect = element.GetRectTransform();
            if (rect == nullptr || !UIGroup::AllowsRaycasts(element.GetGameObject()) ||
                !rect->ContainsScreenPoint(screen, camera, &memo))
            {
                continue;
            }
            hits.push_back(RaycastHit{&element, *canvas});
        }
    }
}

RaycastHit EventSystem::RaycastTopmost(glm::vec2 screen)
{
    std::vector<RaycastHit> hits;
    RaycastAll(screen, hits);
    return hits.empty() ? RaycastHit{} : hits.front();
}

EventSystem::Handlers EventSystem::HandlersAt(glm::vec2 screen)
{
    Handlers handlers;
    const RaycastHit hit = RaycastTopmost(screen);
    if (hit.Element == nullptr)
    {
        return handlers;
    }
    GameObject& object = hit.Element->GetGameObject();
    // Only the topmost element is asked, and the search goes up its ancestors, never to the next
    // hit. An element with no handler above it therefore still blocks what lies beneath. Pointer
    // and drag are looked up separately: inside a scroll view they may be a button and the view.
    handlers.Pointer = FindHandler<IPointerHandler>(object);
    handlers.Drag = FindHandler<IDragHandler>(object);
    handlers.EventCamera =
        hit.OnCanvas->Mode == CanvasMode::WorldSpace ? hit.OnCanvas->EventCamera() : nullptr;
    return handlers;
}

GameObject* EventSystem::Selected() const
{
    Component* selected = m_Selected.Get();
    return selected != nullptr ? &selected->GetGameObject() : nullptr;
}

void EventSystem::SetSelected(GameObject* object)
{
    Component* next = nullptr;
    if (object != nullptr)
    {
        for (const auto& component : object->Components())
        {
            auto* handler = dynamic_cast<IPointerHandler*>(component.get());
            // An object without a selectable handler leaves next null, which clears the selection.
            if (handler != nullptr && handler->IsSelectable())
            {
                next = component.get();
                break;
            }
        }
    }
    // Pressing the selected element again sends no deselect and select pair.
    if (next == m_Selected.Get())
    {
        return;
    }
    // Resolved before m_Selected is overwritten. The new value is stored before OnDeselect runs,
    // so a handler that asks Selected() already sees the new object.
    IPointerHandler* previous = As<IPointerHandler>(m_Selected);
    m_Selected = next;
    if (previous != nullptr)
    {
        previous->OnDeselect();
    }
    // Read from m_Selected again, since OnDeselect may have disabled the new component or changed
    // the selection.
    if (IPointerHandler* handler = As<IPointerHandler>(m_Selected))
    {
        handler->OnSelect();
    }
}

void EventSystem::SetHover(const Ref<Component>& hover, const PointerEventData& data)
{
    // Moving within one handler, such as from a button's label to its background, sends no exit
    // and enter.
    if (hover.Get() == m_Hover.Get())
    {
        return;
    }
    IPointerHandler* previous = As<IPointerHandler>(m_Hover);
    m_Hover = hover;
    if (previous != nullptr)
    {
        previous->OnPointerExit(data);
    }
    if (IPointerHandler* next = As<IPointerHandler>(m_Hover))
    {
        next->OnPointerEnter(data);
    }
}

void EventSystem::Update()
{
    if (const Input* input = Input::TryCurrent())
    {
        Process(*input);
    }
}

void EventSystem::OnDisable()
{
    if (m_Down)
    {
        PointerEventData data;
        data.Position = m_LastPosition;
        data.PressPosition = m_PressPosition;
        // Ends the press as canceled: the held element gets its up without a click, and a running
        // drag gets its end.
        Release(data, true);
    }
    m_Hover.Reset();
}

void EventSystem::Process(const Input& input)
{
    // No pointer, nothing held or hovered: routing would change nothing.
    if (input.TouchCount() > 0 || m_Down || !m_Hover.Id().IsNull() || input.HoverPosition())
    {
        Route(input);
    }
}

void EventSystem::Route(const Input& input)
{
    const bool touching = input.TouchCount() > 0;
    // Only touch 0 is routed.
    const Touch touch = input.GetTouch(0);
    std::optional<glm::vec2> pointer =
        touching ? std::optional<glm::vec2>(touch.Position) : input.HoverPosition();

    PointerEventData data;
    data.FingerId = touch.FingerId;
    // Without a pointer the position stays where it last was, so Delta is zero.
    data.Position = pointer.value_or(m_LastPosition);
    data.PressPosition = m_PressPosition;
    data.Delta = data.Position - m_LastPosition;

    const Handlers at = pointer ? HandlersAt(*pointer) : Handlers{};

    if (!touching)
    {
        if (m_Down)
        {
            Release(data, true); // the touch vanished without an end
        }
        SetHover(at.Pointer, data);
        m_LastPosition = data.Position;
        return;
    }

    switch (touch.Phase)
    {
    case TouchPhase::Began:
        if (m_Down)
        {
            // A new touch while one is still held cancels the old one first, so that handlers get
            // an up before the next down.
            Release(data, true);
        }
        Press(at, data);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (m_Down)
        {
            Move(at, data);
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (m_Down)
        {
            // The last position goes through Move first, so a drag gets its final delta. A quick
            // swipe that crosses the threshold only in this frame still becomes a drag.
            Move(at, data);
            Release(data, touch.Phase == TouchPhase::Canceled);
        }
        // A finger leaves the screen; the mouse stays where it is.
        SetHover(touch.FingerId == platform::InputEvent::MouseFingerId ? at.Pointer : Ref<Component>(), data);
        break;
    }
    // Stored last, because Delta above is measured from the previous position.
    m_LastPosition = data.Position;
}

void EventSystem::Press(const Handlers& at, PointerEventData& data)
{
    m_Down = true;
    m_Dragging = false;
    // Holds until a drag on another component takes the pointer over.
    m_EligibleForClick = true;
    m_PressPosition = data.Position;
    data.PressPosition = data.Position;
    m_Press = at.Pointer;
    m_Drag = at.Drag;
    m_PressCamera = const_cast<Camera*>(at.EventCamera);
    data.EventCamera = at.EventCamera;
    // Down before enter, so a finger shows Pressed at once and never a
    // passing Highlighted.
    if (IPointerHandler* handler = As<IPointerHandler>(m_Press))
    {
        handler->OnPointerDown(data);
    }
    SetHover(at.Pointer, data);
    if (IDragHandler* drag = As<IDragHandler>(m_Drag))
    {
        drag->OnDragPress(data);
    }
    // Resolved anew, since the callbacks above may have disabled the pressed component. Pressing
    // empty space or something not selectable clears the selection.
    IPointerHandler* pressed = As<IPointerHandler>(m_Press);
    SetSelected(pressed != nullptr && pressed->IsSelectable() ? &m_Press->GetGameObject() : nullptr);
}

void EventSystem::Move(const Handlers& at, PointerEventData& data)
{
    // The camera of the press is kept for the whole hold, even when the pointer passes over a
    // canvas seen by another camera.
    data.EventCamera = m_PressCamera.Get();
    // While held, the pressed element shows Pressed only with the pointer over it.
    SetHover(at.Pointer, data);
    IDragHandler* drag = As<IDragHandler>(m_Drag);
    // Measured from the press point, not from the last frame, so a slow movement adds up until it
    // counts as a drag.
    if (!m_Dragging && drag != nullptr && glm::distance(data.Position, m_PressPosition) >= DragThreshold)
    {
        m_Dragging = true;
        drag->OnBeginDrag(data);
        // When one component handles both press and drag, it keeps the press and may still be
        // clicked after dragging. When a scroll view drags from a press on a button, the button
        // loses both.
        if (m_Press.Get() != m_Drag.Get())
        {
            // The drag takes the pointer: the pressed element lets go, without a click.
            if (IPointerHandler* pressed = As<IPointerHandler>(m_Press))
            {
                pressed->OnPointerUp(data);
            }
            m_Press.Reset();
            m_EligibleForClick = false;
        }
    }
    // Also runs in the frame the drag begins. That first OnDrag carries just this frame's delta,
    // not the whole way from the press point. A still finger sends none.
    if (m_Dragging && drag != nullptr && data.Delta != glm::vec2(0.0f))
    {
        drag->OnDrag(data);
    }
}

void EventSystem::Release(PointerEventData& data, bool canceled)
{
    data.EventCamera = m_PressCamera.Get();
    IPointerHandler* pressed = As<IPointerHandler>(m_Press);
    if (pressed != nullptr)
    {
        pressed->OnPointerUp(data);
        // A fresh raycast at the release point decides the click: the topmost pointer handler
        // there must be the pressed one. Released over a neighbouring button, neither is clicked.
        if (!canceled && m_EligibleForClick && HandlersAt(data.Position).Pointer.Get() == m_Press.Get())
        {
            pressed->OnPointerClick(data);
        }
    }
    // Sent only when OnBeginDrag was reached, and for canceled touches too, so that a begun drag
    // is closed.
    if (m_Dragging)
    {
        if (IDragHandler* drag = As<IDragHandler>(m_Drag))
        {
            drag->OnEndDrag(data);
        }
    }
    // Cleared after the callbacks, because the click and drag steps above still read these fields.
    m_Down = false;
    m_Dragging = false;
    m_EligibleForClick = false;
    m_Press.Reset();
    m_Drag.Reset();
    m_PressCamera.Reset();
}

} // namespace engine::ui
