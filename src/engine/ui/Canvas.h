#pragma once
// Canvas: the root of a tree of UI elements.
//
// Screen space: the canvas covers the screen. Its units come from the
// 1080 x 1920 portrait reference by one rule: scale = min(screen width / 1080,
// screen height / 1920), so the whole reference rectangle always fits and the
// canvas grows along the spare side (a taller phone gets more height, a
// landscape window more width). The canvas plane has its origin at the screen
// centre, x right, y up, in canvas units.
//
// World space: the canvas hangs on its object in the 3D world; its size is its
// RectTransform's, its units are the object's local units (scale the object
// down, e.g. 0.01, for a small label). Taps reach it through a camera.
//
// Draw and tap order: world canvases below screen canvases; within each, by
// SortOrder, then by hierarchy order. A Canvas below another canvas is part
// of that canvas.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Camera.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace engine::ui
{

enum class CanvasMode
{
    ScreenSpace,
    WorldSpace,
};

class Graphic;

class Canvas : public Component
{
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    ~Canvas() override;

    static constexpr glm::vec2 DefaultReference{1080.0f, 1920.0f};

    CanvasMode Mode = CanvasMode::ScreenSpace;
    int SortOrder = 0;
    glm::vec2 ReferenceResolution = DefaultReference;
    // The camera that sees a world canvas (null: Camera::Main()).
    Ref<Camera> WorldCamera;

    // Screen pixels: the current Input's screen size, else the reference resolution.
    glm::vec2 ScreenSize() const;

    // Screen pixels per canvas unit (screen space; 1 for world canvases).
    float ScaleFactor() const;
    // The canvas rectangle in canvas units.
    glm::vec2 Size() const;

    // Screen space only: canvas plane <-> screen pixels (top-left, y down).
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;

    // World space: canvas plane -> world (the object's local-to-world).
    glm::mat4 CanvasToWorld() const;
    Camera* EventCamera() const;

    // True when no ancestor carries a canvas (remembered for one HierarchyEpoch).
    bool IsRootCanvas() const;
    // Every graphic of the canvas's tree, inactive ones too, in hierarchy
    // order (this object first, depth first); remembered for one
    // HierarchyEpoch, so callers filter for active and enabled.
    const std::vector<Graphic*>& Graphics() const;
    // The root canvas the object belongs to, or null.
    static Canvas* Of(const GameObject& object);

    std::uint8_t ObjectMarks() const override { return MarkCanvas; }

private:
    // The remembered Graphics(); a copy starts with none.
    struct GraphicList
    {
        GraphicList() = default;
        GraphicList(const GraphicList&) {}
        GraphicList& operator=(const GraphicList&) { return *this; }
        std::vector<Graphic*> Items;
        std::uint64_t Epoch = 0;
    };
    mutable GraphicList m_Graphics;
    // The remembered IsRootCanvas(); a copy starts with none.
    struct RootAnswer
    {
        RootAnswer() = default;
        RootAnswer(const RootAnswer&) {}
        RootAnswer& operator=(const RootAnswer&) { return *this; }
        bool IsRoot = true;
        std::uint64_t Epoch = 0;
    };
    mutable RootAnswer m_Root;
};

} // namespace engine::ui
