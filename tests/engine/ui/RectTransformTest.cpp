#include "UiTestScene.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::ui::test
{
namespace
{

class RectTransformTest : public UiTestScene
{
};

struct ScreenCase
{
    glm::ivec2 Screen;
    float Scale;      // expected pixels per canvas unit
    glm::vec2 Canvas; // expected canvas size in units
};

TEST_F(RectTransformTest, AnchorsFollowTheScreenAtEverySize)
{
    RectTransform& corner =
        AddRect(CanvasObject, "TopRight", {1.0f, 1.0f}, {-150.0f, -80.0f}, {200.0f, 100.0f});
    RectTransform& stretched = AddRect(CanvasObject, "Stretched", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    stretched.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    stretched.SetSizeDelta({-40.0f, -40.0f});
    Finish();

    const ScreenCase cases[] = {
        {{540, 960}, 0.5f, {1080.0f, 1920.0f}},
        {{1080, 1920}, 1.0f, {1080.0f, 1920.0f}},
        {{1440, 2560}, 4.0f / 3.0f, {1080.0f, 1920.0f}},
        {{1080, 2340}, 1.0f, {1080.0f, 2340.0f}},      // a taller phone gets more height
        {{1920, 1080}, 0.5625f, {3413.333f, 1920.0f}}, // landscape: the height fits
    };
    for (const ScreenCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Screen.x << "x" << c.Screen.y);
        Input.SetScreenSize(c.Screen);
        EXPECT_NEAR(Screen.ScaleFactor(), c.Scale, 1e-4f);
        EXPECT_NEAR(Screen.Size().x, c.Canvas.x, 0.01f);
        EXPECT_NEAR(Screen.Size().y, c.Canvas.y, 0.01f);

        // Corners: bottom-left, top-left, top-right, bottom-right, in pixels (y down).
        const auto box = corner.ScreenCorners();
        const glm::vec2 centre(float(c.Screen.x) - 150.0f * c.Scale, 80.0f * c.Scale);
        EXPECT_NEAR(box[0].x, centre.x - 100.0f * c.Scale, 0.01f);
        EXPECT_NEAR(box[0].y, centre.y + 50.0f * c.Scale, 0.01f);
        EXPECT_NEAR(box[2].x, centre.x + 100.0f * c.Scale, 0.01f);
        EXPECT_NEAR(box[2].y, centre.y - 50.0f * c.Scale, 0.01f);

        EXPECT_TRUE(corner.ContainsScreenPoint(centre));
        EXPECT_TRUE(corner.ContainsScreenPoint(centre + glm::vec2(99.0f, 49.0f) * c.Scale));
        EXPECT_FALSE(corner.ContainsScreenPoint(centre + glm::vec2(101.0f, 0.0f) * c.Scale));
        EXPECT_FALSE(corner.ContainsScreenPoint(centre + glm::vec2(0.0f, -51.0f) * c.Scale));

        const auto full = stretched.ScreenCorners();
        EXPECT_NEAR(full[1].x, 20.0f * c.Scale, 0.01f);
        EXPECT_NEAR(full[1].y, 20.0f * c.Scale, 0.01f);
        EXPECT_NEAR(full[3].x, float(c.Screen.x) - 20.0f * c.Scale, 0.01f);
        EXPECT_NEAR(full[3].y, float(c.Screen.y) - 20.0f * c.Scale, 0.01f);
    }
}

TEST_F(RectTransformTest, NestedPivotsRotationAndScaleShapeTheHitArea)
{
    RectTransform& panel = AddRect(CanvasObject, "Panel", {0.5f, 0.0f}, {0.0f, 300.0f}, {600.0f, 400.0f});
    panel.SetPivot({0.5f, 0.0f}); // bottom-centre sits 300 units above the screen's bottom
    RectTransform& child =
        AddRect(panel.GetGameObject(), "Child", {0.0f, 1.0f}, {50.0f, -50.0f}, {100.0f, 100.0f});
    Finish();

    // Panel spans x 240..840, y (up) 300..700 => pixels y 1220..1620.
    EXPECT_TRUE(panel.ContainsScreenPoint({245.0f, 1615.0f}));
    EXPECT_FALSE(panel.ContainsScreenPoint({245.0f, 1625.0f}));
    // Child's centre: panel's top-left + (50, -50) => (290, 650 up) => pixel y 1270.
    EXPECT_TRUE(child.ContainsScreenPoint({290.0f, 1270.0f}));
    EXPECT_FALSE(child.ContainsScreenPoint({345.0f, 1270.0f}));

    // Turned 90 degrees and scaled 2x: the 100 x 100 square becomes 200 x 200.
    child.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    child.GetTransform().SetLocalScale(glm::vec3(2.0f));
    EXPECT_TRUE(child.ContainsScreenPoint({385.0f, 1270.0f}));
    EXPECT_FALSE(child.ContainsScreenPoint({395.0f, 1270.0f}));
    // Scaled to nothing: no hit, no crash.
    child.GetTransform().SetLocalScale(glm::vec3(0.0f));
    EXPECT_FALSE(child.ContainsScreenPoint({290.0f, 1270.0f}));
}

TEST_F(RectTransformTest, TransformMovesAreTakenOverIntoTheAnchoredPosition)
{
    RectTransform& rect = AddRect(CanvasObject, "Label", {0.5f, 0.5f}, {10.0f, 20.0f}, {100.0f, 100.0f});
    Finish();
    EXPECT_EQ(rect.GetTransform().LocalPosition(), glm::vec3(10.0f, 20.0f, 0.0f));
    rect.GetTransform().SetLocalPosition({40.0f, 20.0f, 5.0f}); // e.g. a position shake
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(40.0f, 20.0f));
    // A new screen size moves the element by its anchors and keeps the offset.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(40.0f, 20.0f));
    EXPECT_EQ(rect.GetTransform().LocalPosition(), glm::vec3(580.0f, 980.0f, 5.0f));
}

TEST_F(RectTransformTest, WorldCanvasIsHitThroughTheCamera)
{
    GameObject& cameraObject = Main.CreateGameObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f}); // looking along +z

    GameObject& label = Main.CreateGameObject("WorldLabel");
    Canvas& world = label.AddComponent<Canvas>();
    world.Mode = CanvasMode::WorldSpace;
    RectTransform& root = label.AddComponent<RectTransform>();
    root.SetSizeDelta({200.0f, 100.0f});
    label.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    label.GetTransform().SetLocalScale(glm::vec3(0.01f)); // 2 x 1 world units
    Finish();

    const glm::vec3 centre = camera.WorldToScreenPoint({3.0f, 0.0f, 0.0f});
    EXPECT_GT(centre.x, 540.0f); // +x is to the right on screen
    EXPECT_NEAR(centre.y, 960.0f, 0.01f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-3f);
    EXPECT_TRUE(root.ContainsScreenPoint(glm::vec2(centre), &camera));
    EXPECT_TRUE(root.ContainsScreenPoint(glm::vec2(centre))); // falls back to the main camera
    const glm::vec3 outside = camera.WorldToScreenPoint({4.2f, 0.0f, 0.0f});
    EXPECT_FALSE(root.ContainsScreenPoint(glm::vec2(outside), &camera));

    const Ray ray = camera.ScreenPointToRay(glm::vec2(centre));
    const float t = (0.0f - ray.Origin.z) / ray.Direction.z;
    const glm::vec3 hit = ray.Origin + ray.Direction * t;
    EXPECT_NEAR(hit.x, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.y, 0.0f, 1e-3f);

    // Behind the camera nothing is hit.
    cameraObject.GetTransform().SetPosition({3.0f, 0.0f, 10.0f});
    EXPECT_FALSE(root.ContainsScreenPoint({540.0f, 960.0f}, &camera));
}

} // namespace
} // namespace engine::ui::test
