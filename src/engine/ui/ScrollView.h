#pragma once
// ScrollView: drags its Content rectangle inside its Viewport.
//
// - Drag moves the content with the finger (along the enabled axes); on
//   release it keeps moving with the release velocity, slowing by
//   DecelerationRate per second (Inertia), until it stops or hits an edge.
// - Clamped: the content never leaves the viewport's edges (no elastic
//   overshoot). Unrestricted: no limits.
// - NormalizedPosition: 0 shows the content's left / bottom edge, 1 its right
//   / top edge; setting it moves the content at once and stops any motion.
// - Content is expected to be a child of the viewport (or to share its plane
//   and units), as usual: ScrollView -> Viewport -> Content.

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace engine::ui
{

enum class ScrollMovement
{
    Clamped,
    Unrestricted,
};

class ScrollView : public Component, public IDragHandler
{
public:
    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport; // null: this object's own rectangle
    bool Horizontal = true;
    bool Vertical = true;
    bool Inertia = true;
    float DecelerationRate = 0.135f; // velocity kept after one second
    ScrollMovement Movement = ScrollMovement::Clamped;

    // Raised with the normalized position whenever the content moved.
    Event<glm::vec2> ValueChanged;

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

    glm::vec2 Velocity() const { return m_Velocity; }
    void StopMovement() { m_Velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return m_Dragging; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnDragPress(const PointerEventData& data) override;

protected:
    void Update() override;

private:
    RectTransform* ViewRect() const;
    // Content bounds in the viewport's plane.
    UiRect ContentBounds() const;
    // Moves the content by `offset` (viewport units) within the limits; returns
    // the part of the offset that the limits took away.
    glm::vec2 MoveContent(glm::vec2 offset);
    glm::vec2 ClampOffset(glm::vec2 offset) const;

    glm::vec2 m_PointerStart{0.0f};
    glm::vec2 m_ContentStart{0.0f};
    glm::vec2 m_Velocity{0.0f};
    glm::vec2 m_PreviousPosition{0.0f};
    bool m_Dragging = false;
};

} // namespace engine::ui
