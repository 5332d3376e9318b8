/*
 * Turns anchors, pivot and size into rectangles and matrices by asking the parent's rectangle
 * first, a recursion that ends at a root canvas or at a parent without a rectangle. SyncPosition
 * joins this layout to the Transform, so even const questions such as LocalMatrix may write the
 * local position. Corners go outwards through the composed matrices, while hit tests invert the
 * same matrices and bring a ray into the element's own plane. A memo passed down the calls keeps
 * shared results, which go stale once something in the tree changes.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::ui
{

namespace
{

// The root canvas on this very object, if any.
const Canvas* RootCanvasOn(const GameObject& object)
{
    if (!object.HasMark(MarkCanvas))
    {
        return nullptr;
    }
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas() ? canvas : nullptr;
}

} // namespace

namespace
{

// A root canvas counts as identity even without a RectTransform, since its own Transform must not
// enter canvas-plane coordinates.
glm::mat4 WorkOutLocalMatrix(const GameObject& object, UiLayoutMemo* memo)
{
    if (const RectTransform* rect = object.GetComponent<RectTransform>())
    {
        return rect->LocalMatrix(memo);
    }
    if (RootCanvasOn(object) != nullptr)
    {
        return glm::mat4(1.0f);
    }
    return object.GetTransform().LocalMatrix();
}

} // namespace

glm::mat4 UiLocalMatrix(const GameObject& object, UiLayoutMemo* memo)
{
    if (memo == nullptr)
    {
        return WorkOutLocalMatrix(object, nullptr);
    }
    // A hit also skips SyncPosition, so a Transform moved after the first question goes unnoticed
    // until a run with a new memo.
    if (const glm::mat4* known = memo->LocalMatrices.Find(&object))
    {
        return *known;
    }
    const glm::mat4 matrix = WorkOutLocalMatrix(object, memo);
    memo->LocalMatrices.Keep(&object, matrix);
    return matrix;
}

glm::mat4 UiCanvasMatrix(const GameObject& object, UiLayoutMemo* memo)
{
    glm::mat4 matrix(1.0f);
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
    {
        const GameObject& current = t->GetGameObject();
        if (RootCanvasOn(current) != nullptr)
        {
            break;
        }
        // Each parent multiplies from the left, so a point passes through the element's own matrix
        // first. With no root canvas above, the walk runs to the top of the hierarchy.
        matrix = UiLocalMatrix(current, memo) * matrix;
    }
    return matrix;
}

glm::vec2 RectTransform::AnchoredPosition() const
{
    SyncPosition();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value)
{
    // Takes over any pending outside move before the value is replaced. Otherwise a Transform
    // shifted by 5 and then set to 20 would end at 25 in the second sync, which writes the new
    // layout to the Transform.
    SyncPosition();
    m_AnchoredPosition = value;
    SyncPosition();
}

void RectTransform::StretchToParent()
{
    m_AnchorMin = glm::vec2(0.0f);
    m_AnchorMax = glm::vec2(1.0f);
    m_Pivot = glm::vec2(0.5f);
    m_SizeDelta = glm::vec2(0.0f);
    SetAnchoredPosition(glm::vec2(0.0f));
}

glm::vec2 RectTransform::Size(UiLayoutMemo* memo) const
{
    if (const Canvas* canvas = RootCanvasOn(GetGameObject());
        canvas != nullptr && canvas->Mode == CanvasMode::ScreenSpace)
    {
        return canvas->Size();
    }
    // With a parent 400 wide, anchors 0.25 to 0.75 and a size delta of -20, the width is 400 * 0.5
    // - 20 = 180. An empty parent rectangle leaves the size delta alone.
    return ParentRect(memo).Size * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
}

UiRect RectTransform::Rect(UiLayoutMemo* memo) const
{
    if (memo != nullptr)
    {
        if (const UiRect* known = memo->Rects.Find(this))
        {
            return *known;
        }
    }
    const glm::vec2 size = Size(memo);
    // The pivot is the origin: pivot (0, 1) and size (100, 40) give Min (0, -40).
    const UiRect rect{-m_Pivot * size, size};
    if (memo != nullptr)
    {
        memo->Rects.Keep(this, rect);
    }
    return rect;
}

UiRect RectTransform::ParentRect(UiLayoutMemo* memo) const
{
    const Transform* parent = GetTransform().Parent();
    if (parent == nullptr || RootCanvasOn(GetGameObject()) != nullptr)
    {
        return UiRect{};
    }
    const GameObject& object = parent->GetGameObject();
    if (const RectTransform* rect = object.GetComponent<RectTransform>())
    {
        return rect->Rect(memo);
    }
    // A root canvas without a RectTransform acts as a rectangle centred on its origin.
    if (const Canvas* canvas = RootCanvasOn(object))
    {
        const glm::vec2 size = canvas->Size();
        return UiRect{-size * 0.5f, size};
    }
    return UiRect{};
}

glm::vec2 RectTransform::SyncPosition(UiLayoutMemo* memo) const
{
    Transform& transform = GetTransform();
    const glm::vec3 local = transform.LocalPosition();
    if (RootCanvasOn(GetGameObject()) != nullptr)
    {
        return glm::vec2(local);
    }
    // A difference from the last written x, y means something else moved the Transform, and that
    // offset goes into the anchored position. Before the first write there is nothing to compare,
    // so layout replaces the Transform's initial x, y.
    if (m_HasWritten && (local.x != m_Written.x || local.y != m_Written.y))
    {
        m_AnchoredPosition += glm::vec2(local) - m_Written;
    }
    const UiRect parent = ParentRect(memo);
    const glm::vec2 span = parent.Size * (m_AnchorMax - m_AnchorMin);
    // For x, parent Min -200 and width 400, anchors 0.25 to 0.75, pivot 0.5 and anchored 10 give
    // -200 + 100 + 100 + 10 = 10.
    const glm::vec2 position = parent.Min + parent.Size * m_AnchorMin + span * m_Pivot + m_AnchoredPosition;
    if (position.x != local.x || position.y != local.y)
    {
        transform.SetLocalPosition(glm::vec3(position, local.z));
    }
    // Remembering the layout result keeps a later parent resize from being mistaken for an outside
    // move.
    m_Written = position;
    m_HasWritten = true;
    return position;
}

glm::mat4 RectTransform::LocalMatrix(UiLayoutMemo* memo) const
{
    if (RootCanvasOn(GetGameObject()) != nullptr)
    {
        return glm::mat4(1.0f);
    }
    const glm::vec2 position = SyncPosition(memo);
    const Transform& transform = GetTransform();
    // Scale applies first, then rotation, both about the pivot, and the translation last.
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), glm::vec3(position, transform.LocalPosition().z));
    matrix *= glm::mat4_cast(transform.LocalRotation());
    return glm::scale(matrix, transform.LocalScale());
}

glm::mat4 RectTransform::CanvasMatrix(UiLayoutMemo* memo) const
{
    return UiCanvasMatrix(GetGameObject(), memo);
}

Canvas* RectTransform::GetCanvas() const
{
    return Canvas::Of(GetGameObject());
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const
{
    const UiRect rect = Rect();
    const glm::vec2 local[4] = {rect.Min, {rect.Min.x, rect.Max().y}, rect.Max(), {rect.Max().x, rect.Min.y}};
    const glm::mat4 matrix = CanvasMatrix();
    const Canvas* canvas = GetCanvas();
    std::array<glm::vec3, 4> corners{};
    for (int i = 0; i < 4; ++i)
    {
        const glm::vec3 onCanvas = glm::vec3(matrix * glm::vec4(local[i], 0.0f, 1.0f));
        if (canvas == nullptr)
        {
            corners[i] = onCanvas;
        }
        else if (canvas->Mode == CanvasMode::ScreenSpace)
        {
            corners[i] = glm::vec3(canvas->CanvasToScreen(glm::vec2(onCanvas)), 0.0f);
        }
        else
        {
            corners[i] = glm::vec3(canvas->CanvasToWorld() * glm::vec4(onCanvas, 1.0f));
        }
    }
    return corners;
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners(const Camera* camera) const
{
    const std::array<glm::vec3, 4> world = WorldCorners();
    const Canvas* canvas = GetCanvas();
    std::array<glm::vec2, 4> corners{};
    const bool isWorld = canvas != nullptr && canvas->Mode == CanvasMode::WorldSpace;
    if (isWorld && camera == nullptr)
    {
        camera = canvas->EventCamera();
    }
    for (int i = 0; i < 4; ++i)
    {
        // A world canvas with no camera to be found yields plain world x, y instead of pixels.
        corners[i] = isWorld && camera != nullptr ? glm::vec2(camera->WorldToScreenPoint(world[i]))
                                                  : glm::vec2(world[i]);
    }
    return corners;
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, const Camera* camera, glm::vec2& local,
                                       UiLayoutMemo* memo) const
{
    const Canvas* canvas = GetCanvas();
    if (canvas == nullptr)
    {
        return false;
    }
    glm::vec3 origin;
    glm::vec3 direction;
    glm::mat4 toPlane = CanvasMatrix(memo);
    const bool isWorld = canvas->Mode == CanvasMode::WorldSpace;
    if (isWorld)
    {
        if (camera == nullptr)
        {
            camera = canvas->EventCamera();
        }
        if (camera == nullptr)
        {
            return false;
        }
        // The camera is non-null here and RayCamera starts null, so the first question always
        // fills the ray.
        if (memo != nullptr && (memo->RayCamera != camera || memo->RayScreen != screen))
        {
            memo->RayCamera = camera;
            memo->RayScreen = screen;
            memo->LastRay = camera->ScreenPointToRay(screen);
        }
        const Ray ray = memo != nullptr ? memo->LastRay : camera->ScreenPointToRay(screen);
        origin = ray.Origin;
        direction = ray.Direction;
        toPlane = canvas->CanvasToWorld() * toPlane;
    }
    else
    {
        // A screen canvas gets a ray straight along z, so tilted elements go through the same
        // plane intersection as world canvases.
        origin = glm::vec3(canvas->ScreenToCanvas(screen), -1.0f);
        direction = glm::vec3(0.0f, 0.0f, 1.0f);
    }
    if (std::abs(glm::determinant(toPlane)) < 1e-12f)
    {
        return false; // scaled to nothing: nothing to hit
    }
    const glm::mat4 inverse = glm::inverse(toPlane);
    // The origin is a point (w = 1) and takes the translation; the direction (w = 0) does not.
    const glm::vec3 o = glm::vec3(inverse * glm::vec4(origin, 1.0f));
    const glm::vec3 d = glm::vec3(inverse * glm::vec4(direction, 0.0f));
    if (std::abs(d.z) < 1e-7f)
    {
        return false; // edge-on
    }
    // Solves o.z + t * d.z = 0 for the element's plane: o.z = -1 and d.z = 1 give t = 1. A
    // negative t is accepted on screen canvases, where the ray's start is arbitrary.
    const float t = -o.z / d.z;
    if (isWorld && t < 0.0f)
    {
        return false; // behind the camera
    }
    local = glm::vec2(o) + glm::vec2(d) * t;
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen, const Camera* camera, UiLayoutMemo* memo) const
{
    glm::vec2 local;
    // The point is set only on success, so the rectangle test must come second.
    return ScreenPointToLocal(screen, camera, local, memo) && Rect(memo).Contains(local);
}

} // namespace engine::ui
