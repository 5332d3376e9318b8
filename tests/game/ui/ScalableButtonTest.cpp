#include "HudFixture.h"

#include "engine/object/Transform.h"
#include "game/ui/ScalableButton.h"

namespace
{

// One button in the middle of the canvas, pressed through the real input.
class ScalableButtonTest : public hud_test::HudFixture
{
protected:
    static constexpr glm::vec2 At{0.0f, 0.0f};
    static constexpr glm::vec2 Off{0.0f, 400.0f}; // well outside the 200 x 200 button

    ScalableButtonTest()
    {
        engine::GameObject& object = AddRect(*Canvas, "Button", At).GetGameObject();
        object.AddComponent<engine::ui::Image>();
        Button = &object.AddComponent<game::ScalableButton>();
        Button->OnClick.Subscribe([this] { ++Clicked; });
        FinishScene();
        Driver.Frames(1);
    }

    void Move(glm::vec2 screen)
    {
        Input.Feed(platform::InputEvent{platform::InputEventType::PointerMove, screen.x, screen.y, 1});
        Driver.Frames(1);
    }
    float Scale() const { return Button->GetGameObject().GetTransform().LocalScale().x; }

    game::ScalableButton* Button = nullptr;
    int Clicked = 0;
};

TEST_F(ScalableButtonTest, HeldItShrinksAndClicksOnceThenComesBack)
{
    Down(ScreenOf(At));
    EXPECT_NEAR(Scale(), game::ScalableButton::PressedScale, 1e-6f);
    EXPECT_EQ(Clicks(), 1) << "the click sounds as the finger goes down";
    Driver.Frames(30);
    EXPECT_EQ(Clicks(), 1);
    Up(ScreenOf(At));
    EXPECT_NEAR(Scale(), 1.0f, 1e-6f);
    EXPECT_EQ(Clicked, 1);
    Tap(ScreenOf(At));
    EXPECT_EQ(Clicks(), 2) << "every new press clicks";
    EXPECT_EQ(Clicked, 2);
}

// Dragging the finger off and back on again is still the one press: it
// grows back while off, shrinks again on return, and never clicks twice.
TEST_F(ScalableButtonTest, DraggingOffAndBackKeepsThePressesOneClick)
{
    Down(ScreenOf(At));
    Move(ScreenOf(Off));
    EXPECT_NEAR(Scale(), 1.0f, 1e-6f);
    Move(ScreenOf(At));
    EXPECT_NEAR(Scale(), game::ScalableButton::PressedScale, 1e-6f);
    Move(ScreenOf(Off));
    Move(ScreenOf(At));
    Up(ScreenOf(At));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Clicked, 1);

    // Cancelled by letting go outside: no click event, no further sound.
    Down(ScreenOf(At));
    Move(ScreenOf(Off));
    Up(ScreenOf(Off));
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(Clicked, 1);
    EXPECT_NEAR(Scale(), 1.0f, 1e-6f);

    Tap(ScreenOf(At));
    EXPECT_EQ(Clicks(), 3) << "the next press clicks again";
}

TEST_F(ScalableButtonTest, DisabledWhileHeldItIsBackAtFullSizeAndClicksAgainNextTime)
{
    Down(ScreenOf(At));
    Button->GetGameObject().SetActive(false);
    Driver.Frames(1);
    EXPECT_NEAR(Scale(), 1.0f, 1e-6f);
    Up(ScreenOf(At));
    Button->GetGameObject().SetActive(true);
    Driver.Frames(1);
    Tap(ScreenOf(At));
    EXPECT_EQ(Clicks(), 2);
}

} // namespace
