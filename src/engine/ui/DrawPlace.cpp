/*
 * Reduces an object to a key that sorts in drawing order: its root canvas's layer and sort order,
 * then the sibling indices leading down to it. DrawnBelow compares two canvases by the first two
 * parts alone and leaves ties to the caller.
 */
#include "engine/ui/DrawPlace.h"

#include "engine/core/Engine.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine::ui
{

namespace
{
int LayerOf(const Canvas& canvas)
{
    return canvas.Mode == CanvasMode::WorldSpace ? 0 : 1;
}
} // namespace

bool DrawnBelow(const Canvas& a, const Canvas& b)
{
    const int layerA = LayerOf(a);
    const int layerB = LayerOf(b);
    return layerA != layerB ? layerA < layerB : a.SortOrder < b.SortOrder;
}

std::optional<DrawPlace> DrawPlaceOf(const GameObject& object)
{
    const Canvas* canvas = Canvas::Of(object);
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr || !object.ActiveInHierarchy() || canvas == nullptr ||
        !canvas->IsActiveAndEnabled() || object.GetScene() == nullptr)
    {
        return std::nullopt;
    }
    const Scene* scene = object.GetScene();
    std::optional<std::size_t> sceneIndex;
    std::size_t index = 0;
    engine->Scenes().ForEachLoaded(
        [&](const Scene& loaded)
        {
            if (&loaded == scene)
            {
                // Stays empty when no loaded scene matches, and the object then has no place.
                sceneIndex = index;
            }
            ++index;
        });
    if (!sceneIndex)
    {
        return std::nullopt;
    }
    // From the object up to its root, then turned round.
    DrawPlace place{LayerOf(*canvas), canvas->SortOrder, {}};
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
    {
        // Child 2 of root 1 in scene 0 pushes 2, 1, 0, which is reversed to 0, 1, 2. Its parent's
        // path 0, 1 is a prefix of that and compares lower, so parents sort below their children.
        place.Path.push_back(static_cast<std::size_t>(t->SiblingIndex()));
    }
    place.Path.push_back(*sceneIndex);
    std::reverse(place.Path.begin(), place.Path.end());
    return place;
}

} // namespace engine::ui
