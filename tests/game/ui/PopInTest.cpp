/*
 * Checks that a panel with PopIn starts small each time it becomes visible and grows to full size.
 * Activation sets the small scale at once, before a frame runs, and the driver's clock then
 * carries the growth.
 */
#include "../economy/EconomyFixture.h"

#include "engine/object/Transform.h"
#include "game/ui/PopIn.h"

namespace
{

class PopInTest : public economy_test::EconomyFixture
{
protected:
    // The panel is switched off before the scene is finished, so the first opening is the test's
    // own.
    PopInTest()
    {
        Panel = &MainScene().CreateGameObject("Panel");
        Panel->AddComponent<game::PopIn>();
        Panel->SetActive(false);
        FinishScene();
        Driver.Frames(1);
    }

    float Scale() const { return Panel->GetTransform().LocalScale().x; }

    engine::HeadlessDriver Driver{Engine};
    engine::GameObject* Panel = nullptr;
};

TEST_F(PopInTest, EveryOpeningPopsFromSmallToFullSizeAlsoWhileTheGameIsPaused)
{
    // With game time stopped, the panel can only grow on unscaled time.
    Engine.GetTime().SetTimeScale(0.0f);
    // The second round starts from a panel left at full size, so it proves that the scale is
    // reset.
    for (int opening = 0; opening < 2; ++opening)
    {
        Panel->SetActive(true);
        EXPECT_FLOAT_EQ(Scale(), game::PopIn::StartScale) << "opening " << opening;
        Driver.Advance(game::PopIn::Seconds * 0.5);
        EXPECT_GT(Scale(), game::PopIn::StartScale);
        Driver.Advance(game::PopIn::Seconds);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        Panel->SetActive(false);
    }
}

// Dialogs are opened by activating their layer, not the panel itself.
TEST_F(PopInTest, APanelPopsWhenItsLayerOpens)
{
    engine::GameObject& layer = MainScene().CreateGameObject("Layer");
    engine::GameObject& panel = layer.CreateChild("Panel");
    panel.AddComponent<game::PopIn>();
    layer.SetActive(false);
    Driver.Frames(1);
    layer.SetActive(true);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, game::PopIn::StartScale);
    Driver.Advance(game::PopIn::Seconds + 0.05);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 1.0f);
}

} // namespace
