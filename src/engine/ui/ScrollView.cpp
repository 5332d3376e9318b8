/*
 * Scrolls a content rectangle inside a view by changing its AnchoredPosition. The drag handlers
 * turn the pointer into the view's plane and ask for an offset; MoveContent trims it to the
 * limits, applies it and raises ValueChanged. While a drag runs, Update measures the content's
 * speed, and after release it feeds that speed back through MoveContent until it fades or an edge
 * blocks it. Limits and normalized positions both rest on ContentBounds, which is measured afresh
 * at each call.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine::ui
{

namespace
{
constexpr float StopSpeed = 1.0f;          // canvas units a second below which inertia ends
constexpr float VelocitySmoothing = 10.0f; // how fast the drag velocity follows the finger
} // namespace

RectTransform* ScrollView::ViewRect() const
{
    if (RectTransform* view = Viewport.Get())
    {
        return view;
    }
    return GetComponent<RectTransform>();
}

UiRect ScrollView::ContentBounds() const
{
    RectTransform* content = Content.Get();
    RectTransform* view = ViewRect();
    if (content == nullptr || view == nullptr)
    {
        return {};
    }
    // Content plane to canvas plane, then back into the view's plane, so that both rectangles can
    // be compared in the same units.
    const glm::mat4 toView = glm::inverse(view->CanvasMatrix()) * content->CanvasMatrix();
    const UiRect rect = content->Rect();
    const glm::vec2 corners[4] = {
        rect.Min, {rect.Min.x, rect.Max().y}, rect.Max(), {rect.Max().x, rect.Min.y}};
    // The box is grown over the four corners because, once rotated, rect.Min need not be the
    // lowest corner.
    glm::vec2 min(INFINITY);
    glm::vec2 max(-INFINITY);
    for (const glm::vec2& corner : corners)
    {
        const glm::vec2 p(toView * glm::vec4(corner, 0.0f, 1.0f));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return UiRect{min, max - min};
}

glm::vec2 ScrollView::NormalizedPosition() const
{
    RectTransform* view = ViewRect();
    if (!Content || view == nullptr)
    {
        return glm::vec2(0.0f);
    }
    const UiRect viewRect = view->Rect();
    const UiRect content = ContentBounds();
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        const float hidden = content.Size[axis] - viewRect.Size[axis];
        if (hidden <= 0.0f)
        {
            result[axis] = viewRect.Min[axis] > content.Min[axis] + 0.001f ? 1.0f : 0.0f;
        }
        else
        {
            // With a view from 0 to 100 and content 300 wide starting at -50, 200 units are hidden
            // and the result is 50 / 200 = 0.25.
            result[axis] = (viewRect.Min[axis] - content.Min[axis]) / hidden;
        }
    }
    return result;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position)
{
    RectTransform* content = Content.Get();
    RectTransform* view = ViewRect();
    if (content == nullptr || view == nullptr)
    {
        return;
    }
    const UiRect viewRect = view->Rect();
    const UiRect bounds = ContentBounds();
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        const float hidden = bounds.Size[axis] - viewRect.Size[axis];
        if (hidden > 0.0f)
        {
            // Inverts NormalizedPosition: 0.25 of 200 hidden units puts the content's minimum 50
            // below the view's. The position is not limited to 0..1 here; in Clamped mode a later
            // idle Update pulls the content back. An axis with nothing hidden stays put.
            offset[axis] = viewRect.Min[axis] - position[axis] * hidden - bounds.Min[axis];
        }
    }
    StopMovement();
    if (offset != glm::vec2(0.0f))
    {
        content->SetAnchoredPosition(content->AnchoredPosition() + offset);
        ValueChanged.Raise(NormalizedPosition());
    }
}

glm::vec2 ScrollView::ClampOffset(glm::vec2 offset) const
{
    RectTransform* view = ViewRect();
    if (view == nullptr)
    {
        return offset;
    }
    const UiRect viewRect = view->Rect();
    const UiRect bounds = ContentBounds();
    glm::vec2 result = offset;
    for (int axis = 0; axis < 2; ++axis)
    {
        const float newMin = bounds.Min[axis] + offset[axis];
        // For a view from 0 to 100 and content of 300, the minimum may lie from -200 to 0. Content
        // at -150 asked to move by -80 would reach -230, so the result is -50 and MoveContent
        // reports -30 as blocked.
        float lowest = viewRect.Max()[axis] - bounds.Size[axis];
        float highest = viewRect.Min[axis];
        // Here lowest would come out above highest, a range std::clamp does not accept, so both
        // collapse to one resting place.
        if (bounds.Size[axis] < viewRect.Size[axis])
        {
            // Content smaller than the view rests at the left / top.
            lowest = highest = axis == 0 ? viewRect.Min.x : viewRect.Max().y - bounds.Size.y;
        }
        // Exactly the asked offset when it stays inside, so that inertia does not
        // mistake rounding for an edge.
        if (newMin < lowest || newMin > highest)
        {
            result[axis] = std::clamp(newMin, lowest, highest) - bounds.Min[axis];
        }
    }
    return result;
}

glm::vec2 ScrollView::MoveContent(glm::vec2 offset)
{
    RectTransform* content = Content.Get();
    if (content == nullptr)
    {
        return offset;
    }
    const glm::vec2 allowed = Movement == ScrollMovement::Clamped ? ClampOffset(offset) : offset;
    if (allowed != glm::vec2(0.0f))
    {
        content->SetAnchoredPosition(content->AnchoredPosition() + allowed);
        ValueChanged.Raise(NormalizedPosition());
    }
    return offset - allowed;
}

void ScrollView::OnDragPress(const PointerEventData&)
{
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEventData& data)
{
    RectTransform* content = Content.Get();
    RectTransform* view = ViewRect();
    if (content == nullptr || view == nullptr ||
        !view->ScreenPointToLocal(data.PressPosition, data.EventCamera, m_PointerStart))
    {
        return;
    }
    // From the press point, so the content keeps to the finger (the drag
    // threshold is not lost).
    m_ContentStart = content->AnchoredPosition();
    // Starts the speed measurement at the current place, so the first Update of the drag sees no
    // jump.
    m_PreviousPosition = m_ContentStart;
    m_Velocity = glm::vec2(0.0f);
    m_Dragging = true;
}

void ScrollView::OnDrag(const PointerEventData& data)
{
    RectTransform* content = Content.Get();
    RectTransform* view = ViewRect();
    glm::vec2 local;
    if (!m_Dragging || content == nullptr || view == nullptr ||
        !view->ScreenPointToLocal(data.Position, data.EventCamera, local))
    {
        return;
    }
    glm::vec2 delta = local - m_PointerStart;
    delta.x = Horizontal ? delta.x : 0.0f;
    delta.y = Vertical ? delta.y : 0.0f;
    // The target is counted from the drag's start, not from the last event, so trimmed offsets do
    // not add up: a finger 30 units past an edge must come back those 30 before the content
    // follows.
    MoveContent(m_ContentStart + delta - content->AnchoredPosition());
}

void ScrollView::OnEndDrag(const PointerEventData&)
{
    // m_Velocity is kept, and the next Update coasts on it.
    m_Dragging = false;
}

void ScrollView::Update()
{
    RectTransform* content = Content.Get();
    Engine* engine = Engine::TryCurrent();
    if (content == nullptr || engine == nullptr)
    {
        return;
    }
    const float dt = float(engine->GetTime().RealDeltaTime());
    if (dt <= 0.0f)
    {
        return;
    }
    if (m_Dragging)
    {
        const glm::vec2 position = content->AnchoredPosition();
        const glm::vec2 velocity = (position - m_PreviousPosition) / dt;
        // Smooths out uneven pointer steps: at dt 0.02 the new speed weighs 0.2, and from 0.1
        // upwards it replaces the old one. A finger held still lets the speed fade before release.
        m_Velocity = glm::mix(m_Velocity, velocity, std::min(1.0f, dt * VelocitySmoothing));
        m_PreviousPosition = position;
        return;
    }
    if (!Inertia)
    {
        m_Velocity = glm::vec2(0.0f);
    }
    if (m_Velocity != glm::vec2(0.0f))
    {
        const glm::vec2 blocked = MoveContent(m_Velocity * dt);
        for (int axis = 0; axis < 2; ++axis)
        {
            if (blocked[axis] != 0.0f)
            {
                m_Velocity[axis] = 0.0f; // hit the edge: no bounce
            }
        }
        // The power makes the slowdown independent of the frame rate: two steps of dt / 2 keep the
        // same share as one of dt.
        m_Velocity *= std::pow(DecelerationRate, dt);
        if (glm::length(m_Velocity) < StopSpeed)
        {
            // Repeated scaling would hardly ever reach zero by itself, and the limit check below
            // runs at exactly zero.
            m_Velocity = glm::vec2(0.0f);
        }
    }
    else if (Movement == ScrollMovement::Clamped)
    {
        MoveContent(glm::vec2(0.0f)); // keeps content that changed size inside the limits
    }
}

} // namespace engine::ui
