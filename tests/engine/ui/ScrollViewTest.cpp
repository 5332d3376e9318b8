#include "UiTestScene.h"

#include "engine/ui/ScrollView.h"

namespace engine::ui::test
{
namespace
{

class ScrollViewTest : public UiTestScene
{
protected:
    RectTransform& View = AddRect(CanvasObject, "Map", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 1000.0f});
    ScrollView& Scroll = View.GetGameObject().AddComponent<ScrollView>();
    RectTransform& Content =
        AddRect(View.GetGameObject(), "Content", {0.5f, 0.5f}, {0.0f, 0.0f}, {2000.0f, 3920.0f});
    Image& ViewImage = View.GetGameObject().AddComponent<Image>(); // catches the drags
};

TEST_F(ScrollViewTest, NormalizedPositionReadsAndWritesTheContentOffset)
{
    Scroll.Content = &Content;
    Finish();
    // Content centred on the view: half way on both axes.
    EXPECT_NEAR(Scroll.NormalizedPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(Scroll.NormalizedPosition().y, 0.5f, 1e-5f);

    int changes = 0;
    Scroll.ValueChanged.Subscribe([&](glm::vec2) { ++changes; });
    // 2920 units of vertical range: an item at y = 730 of it is a quarter up.
    Scroll.SetNormalizedPosition({0.0f, 730.0f / 2920.0f});
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(Scroll.NormalizedPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(Scroll.NormalizedPosition().y, 0.25f, 1e-5f);
    // Left edges meet; the content's bottom is 730 below the view's.
    const UiRect view = View.Rect();
    EXPECT_NEAR(Content.AnchoredPosition().x - 1000.0f, view.Min.x, 1e-3f);
    EXPECT_NEAR(Content.AnchoredPosition().y - 1960.0f, view.Min.y - 730.0f, 1e-3f);

    Scroll.SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(Content.AnchoredPosition().y + 1960.0f, view.Max().y, 1e-3f); // tops meet
    Driver.Frames(3);
    EXPECT_NEAR(Scroll.VerticalNormalizedPosition(), 1.0f, 1e-5f); // nothing moves by itself
}

TEST_F(ScrollViewTest, ClampedContentStaysInsideTheView)
{
    Scroll.Content = &Content;
    Scroll.Inertia = false;
    Finish();
    Scroll.SetNormalizedPosition({0.5f, 0.0f});
    // Dragging further down than the bottom edge allows does nothing.
    Send(platform::InputEventType::PointerDown, {540.0f, 900.0f});
    Driver.Frames(1);
    for (int i = 1; i <= 5; ++i)
    {
        Send(platform::InputEventType::PointerMove, {540.0f, 900.0f - 40.0f * float(i)});
        Driver.Frames(1);
    }
    EXPECT_NEAR(Scroll.VerticalNormalizedPosition(), 0.0f, 1e-5f);
    EXPECT_TRUE(Scroll.IsDragging());
    for (int i = 1; i <= 5; ++i)
    {
        Send(platform::InputEventType::PointerMove, {540.0f, 700.0f + 100.0f * float(i)});
        Driver.Frames(1);
    }
    EXPECT_NEAR(Scroll.VerticalNormalizedPosition(), 300.0f / 2920.0f, 1e-4f);
    Send(platform::InputEventType::PointerUp, {540.0f, 1200.0f});
    Driver.Frames(3);
    EXPECT_NEAR(Scroll.VerticalNormalizedPosition(), 300.0f / 2920.0f, 1e-4f); // no inertia
}

} // namespace
} // namespace engine::ui::test
