#pragma once
// RectTransform: the rectangle of a UI element inside its parent's rectangle.
//
// - Anchors (min, max) are fractions of the parent rectangle; equal anchors
//   pin a point, different ones stretch. SizeDelta is the size beyond the
//   anchors' span; Pivot is the fraction of the own rectangle that sits at
//   AnchoredPosition, measured from the anchors' reference point.
// - Canvas units, y up. The element's Transform keeps the derived local
//   position (x, y); its z, rotation and scale apply as they are. A move of
//   the Transform from elsewhere (a position tween, a shake) is taken over
//   into AnchoredPosition, so both ways of moving an element agree.
// - Corners come bottom-left, top-left, top-right, bottom-right.

#include "engine/core/AddressTable.h"
#include "engine/object/Component.h"
#include "engine/ui/Camera.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui
{

class Camera;
class Canvas;

struct UiRect
{
    glm::vec2 Min{0.0f};
    glm::vec2 Size{0.0f};
    glm::vec2 Max() const { return Min + Size; }
    glm::vec2 Center() const { return Min + Size * 0.5f; }
    bool Contains(glm::vec2 p) const
    {
        return p.x >= Min.x && p.y >= Min.y && p.x <= Min.x + Size.x && p.y <= Min.y + Size.y;
    }
};

// What one run of layout questions has worked out, so that the parents many
// elements share are computed once per run instead of once per element (the
// event system's raycast asks about every tap-catching element). Only right
// while nothing moves, resizes, changes parents or the screen: one per run,
// on the stack. Every question below takes it as an optional last argument.
struct UiLayoutMemo
{
    AddressTable<UiRect> Rects;            // by RectTransform
    AddressTable<glm::mat4> LocalMatrices; // by GameObject (UiLocalMatrix)
    // The last screen ray asked for.
    const Camera* RayCamera = nullptr;
    glm::vec2 RayScreen{0.0f};
    Ray LastRay;
};

class RectTransform : public Component
{
public:
    glm::vec2 AnchoredPosition() const;
    glm::vec2 SizeDelta() const { return m_SizeDelta; }
    void SetAnchors(glm::vec2 min, glm::vec2 max)
    {
        m_AnchorMin = min;
        m_AnchorMax = max;
    }
    void SetPivot(glm::vec2 value) { m_Pivot = value; }
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value) { m_SizeDelta = value; }
    // Stretches over the whole parent (anchors 0..1, no size delta, centred).
    void StretchToParent();

    // The rectangle's size in canvas units.
    glm::vec2 Size(UiLayoutMemo* memo = nullptr) const;
    // The rectangle in its own plane: the pivot is the origin.
    UiRect Rect(UiLayoutMemo* memo = nullptr) const;

    // Own plane -> parent's plane: layout position, then the Transform's z,
    // rotation and scale. Identity for a canvas root.
    glm::mat4 LocalMatrix(UiLayoutMemo* memo = nullptr) const;
    // Own plane -> the canvas plane (canvas units; the root canvas plane).
    glm::mat4 CanvasMatrix(UiLayoutMemo* memo = nullptr) const;
    // Corners in the world (world canvas) or in screen pixels with z = 0
    // (screen canvas; top-left origin, y down).
    std::array<glm::vec3, 4> WorldCorners() const;
    // Corners on screen in pixels as seen through `camera` (screen canvases
    // ignore it; world canvases fall back to their event camera).
    std::array<glm::vec2, 4> ScreenCorners(const Camera* camera = nullptr) const;

    // The screen point in the rectangle's own plane; false when the point's
    // ray misses the plane (behind the camera, edge-on) or there is no canvas.
    bool ScreenPointToLocal(glm::vec2 screen, const Camera* camera, glm::vec2& local,
                            UiLayoutMemo* memo = nullptr) const;
    // "Is the screen point inside this rectangle, as seen through the camera."
    bool ContainsScreenPoint(glm::vec2 screen, const Camera* camera = nullptr,
                             UiLayoutMemo* memo = nullptr) const;

    Canvas* GetCanvas() const;

private:
    // Parent's rectangle in the parent's own plane.
    UiRect ParentRect(UiLayoutMemo* memo) const;
    // Position of the pivot in the parent's plane; takes over outside moves of
    // the Transform and writes the result back into it.
    glm::vec2 SyncPosition(UiLayoutMemo* memo = nullptr) const;

    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec2 m_SizeDelta{100.0f};
    mutable glm::vec2 m_AnchoredPosition{0.0f};
    mutable glm::vec2 m_Written{0.0f}; // the local x, y last written to the Transform
    mutable bool m_HasWritten = false;
};

// The local matrix of any object of a canvas tree: from its RectTransform when
// it has one (layout included), else its Transform.
glm::mat4 UiLocalMatrix(const GameObject& object, UiLayoutMemo* memo = nullptr);
// Own plane -> canvas plane for any object of a canvas tree.
glm::mat4 UiCanvasMatrix(const GameObject& object, UiLayoutMemo* memo = nullptr);

} // namespace engine::ui
