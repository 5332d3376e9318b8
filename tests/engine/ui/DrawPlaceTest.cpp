// Where UI objects are drawn: the places rank them as the taps find them
// (top-most first) over canvases, sort orders, scenes and siblings, and an
// object that is not drawn has no place.

#include "engine/ui/DrawPlace.h"
#include "UiTestScene.h"

#include <string>
#include <vector>

namespace engine::ui::test
{
namespace
{

class DrawPlaceTest : public UiTestScene
{
protected:
    // A canvas at the root of `scene` with a screen-sized tap-catching image.
    Image& AddCanvasWithImage(Scene& scene, const std::string& name, int sortOrder)
    {
        GameObject& object = scene.CreateGameObject(name);
        object.AddComponent<Canvas>().SortOrder = sortOrder;
        object.AddComponent<RectTransform>();
        return AddImage(object, name + "Image", {0.5f, 0.5f}, {}, {1080.0f, 1920.0f});
    }
    static glm::vec2 Centre() { return {540.0f, 960.0f}; }
};

TEST_F(DrawPlaceTest, PlacesRankObjectsAsTheTapsFindThem)
{
    // The main canvas (sort order 0): a parent, its child, a later sibling.
    Image& parent = AddImage(CanvasObject, "Parent", {0.5f, 0.5f}, {}, {1080.0f, 1920.0f});
    Image& child = AddImage(parent.GetGameObject(), "Child", {0.5f, 0.5f}, {}, {500.0f, 500.0f});
    Image& sibling = AddImage(CanvasObject, "Sibling", {0.5f, 0.5f}, {}, {500.0f, 500.0f});
    // Opened in one order, drawn in the other: the first sorts above the second.
    Image& high = AddCanvasWithImage(Main, "High", 10);
    Image& low = AddCanvasWithImage(Main, "Low", -5);
    // The same sort order as the main canvas, later in the hierarchy.
    Image& sameOrder = AddCanvasWithImage(Main, "SameOrder", 0);
    // A scene loaded after the main one, with the same sort order as "High".
    Scene& second = Engine.Scenes().CreateScene("Second");
    Image& laterScene = AddCanvasWithImage(second, "LaterScene", 10);
    Finish();
    Engine.Scenes().FinishBuilding(second);
    Driver.Frames(1);

    std::vector<RaycastHit> hits;
    EventSystem::RaycastAll(Centre(), hits);
    std::vector<const Graphic*> found;
    for (const RaycastHit& hit : hits)
    {
        found.push_back(hit.Element);
    }
    const std::vector<const Graphic*> expected{&laterScene, &high,   &sameOrder, &sibling,
                                               &child,      &parent, &low};
    ASSERT_EQ(found, expected) << "the taps' own order, top-most first";
    for (std::size_t i = 0; i + 1 < expected.size(); ++i)
    {
        const auto above = DrawPlaceOf(expected[i]->GetGameObject());
        const auto below = DrawPlaceOf(expected[i + 1]->GetGameObject());
        ASSERT_TRUE(above && below) << i;
        EXPECT_GT(*above, *below) << expected[i]->GetGameObject().Name() << " over "
                                  << expected[i + 1]->GetGameObject().Name();
    }
    EXPECT_TRUE(DrawPlaceOf(CanvasObject)) << "the canvas itself is drawn";
    EXPECT_LT(*DrawPlaceOf(CanvasObject), *DrawPlaceOf(parent.GetGameObject())) << "under its elements";
}

TEST_F(DrawPlaceTest, WorldCanvasesAreDrawnUnderScreenCanvases)
{
    Image& world = AddCanvasWithImage(Main, "World", 100);
    world.GetGameObject().GetTransform().Parent()->GetGameObject().GetComponent<Canvas>()->Mode =
        CanvasMode::WorldSpace;
    Image& screen = AddCanvasWithImage(Main, "Screen", -100);
    Finish();
    EXPECT_LT(*DrawPlaceOf(world.GetGameObject()), *DrawPlaceOf(screen.GetGameObject()));
}

TEST_F(DrawPlaceTest, AnObjectThatIsNotDrawnHasNoPlace)
{
    Image& hidden = AddImage(CanvasObject, "Hidden", {0.5f, 0.5f}, {}, {100.0f, 100.0f});
    Image& onAnOffCanvas = AddCanvasWithImage(Main, "Off", 3);
    Image& onADisabledCanvas = AddCanvasWithImage(Main, "Disabled", 4);
    GameObject& bare = Main.CreateGameObject("NoCanvas").CreateChild("Element");
    Finish();
    hidden.GetGameObject().SetActive(false);
    onAnOffCanvas.GetGameObject().GetTransform().Parent()->GetGameObject().SetActive(false);
    onADisabledCanvas.GetGameObject()
        .GetTransform()
        .Parent()
        ->GetGameObject()
        .GetComponent<Canvas>()
        ->SetEnabled(false);

    EXPECT_FALSE(DrawPlaceOf(hidden.GetGameObject())) << "inactive";
    EXPECT_FALSE(DrawPlaceOf(onAnOffCanvas.GetGameObject())) << "its canvas inactive";
    EXPECT_FALSE(DrawPlaceOf(onADisabledCanvas.GetGameObject())) << "its canvas disabled";
    EXPECT_FALSE(DrawPlaceOf(bare)) << "on no canvas";
    EXPECT_TRUE(DrawPlaceOf(CanvasObject));
}

} // namespace
} // namespace engine::ui::test
