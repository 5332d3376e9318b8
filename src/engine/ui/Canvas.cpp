/*
 * Works out a canvas's scale and size, converts between canvas units and screen pixels, and tells
 * which canvas an object belongs to. Scale and size are computed on each call from the mode and
 * the current screen. IsRootCanvas and Graphics walk the hierarchy and keep their answers until
 * HierarchyEpoch changes.
 */
#include "engine/ui/Canvas.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui
{

Canvas::~Canvas()
{
    HierarchyEpoch::Bump(); // also when it goes without being destroyed first (its object freed)
}

glm::vec2 Canvas::ScreenSize() const
{
    if (const Input* input = Input::TryCurrent())
    {
        return glm::vec2(input->ScreenSize());
    }
    return ReferenceResolution;
}

float Canvas::ScaleFactor() const
{
    if (Mode == CanvasMode::WorldSpace)
    {
        return 1.0f;
    }
    const glm::vec2 screen = ScreenSize();
    // Keeps each side at 1 or more, so a zero reference cannot cause a division by zero.
    const glm::vec2 reference = glm::max(ReferenceResolution, glm::vec2(1.0f));
    // The smaller ratio lets the whole reference fit. A 1920 x 1080 window gives min(1.78, 0.5625)
    // = 0.5625, and Size() is then about 3413 x 1920.
    const float scale = std::min(screen.x / reference.x, screen.y / reference.y);
    // A screen with a zero side would give 0, by which Size and ScreenToCanvas would divide.
    return scale > 0.0f ? scale : 1.0f;
}

glm::vec2 Canvas::Size() const
{
    if (Mode == CanvasMode::WorldSpace)
    {
        const RectTransform* rect = GetComponent<RectTransform>();
        return rect != nullptr ? rect->SizeDelta() : ReferenceResolution;
    }
    return ScreenSize() / ScaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const
{
    const glm::vec2 screen = ScreenSize();
    const float scale = ScaleFactor();
    // The canvas origin is the screen centre and its y runs up. On that 1920 x 1080 window, (100,
    // 100) lands on pixel (1016.25, 483.75).
    return {screen.x * 0.5f + canvasPoint.x * scale, screen.y * 0.5f - canvasPoint.y * scale};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) const
{
    const glm::vec2 screen = ScreenSize();
    const float scale = ScaleFactor();
    return {(screenPoint.x - screen.x * 0.5f) / scale, (screen.y * 0.5f - screenPoint.y) / scale};
}

glm::mat4 Canvas::CanvasToWorld() const
{
    return GetTransform().LocalToWorld();
}

Camera* Canvas::EventCamera() const
{
    if (Camera* camera = WorldCamera.Get())
    {
        return camera;
    }
    return Camera::Main();
}

bool Canvas::IsRootCanvas() const
{
    if (m_Root.Epoch == HierarchyEpoch::Current())
    {
        return m_Root.IsRoot;
    }
    bool root = true;
    // Starts at the parent, so the canvas does not count itself, and stops at the first ancestor
    // that has one.
    for (Transform* t = GetTransform().Parent(); t != nullptr && root; t = t->Parent())
    {
        root =
            !(t->GetGameObject().HasMark(MarkCanvas) && t->GetGameObject().GetComponent<Canvas>() != nullptr);
    }
    m_Root.IsRoot = root;
    m_Root.Epoch = HierarchyEpoch::Current();
    return root;
}

const std::vector<Graphic*>& Canvas::Graphics() const
{
    if (m_Graphics.Epoch != HierarchyEpoch::Current())
    {
        m_Graphics.Items.clear();
        GetGameObject().GetComponentsInChildren(m_Graphics.Items, true);
        m_Graphics.Epoch = HierarchyEpoch::Current();
    }
    // This is the remembered list itself: a call after an epoch change refills it, so don't hold
    // the reference across hierarchy changes.
    return m_Graphics.Items;
}

Canvas* Canvas::Of(const GameObject& object)
{
    Canvas* found = nullptr;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
    {
        if (!t->GetGameObject().HasMark(MarkCanvas))
        {
            continue;
        }
        if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>())
        {
            // Keeps climbing after a match, so the topmost canvas wins over nested ones.
            found = canvas;
        }
    }
    return found;
}

} // namespace engine::ui
