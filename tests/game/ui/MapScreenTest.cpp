/*
 * Tests the world map: sliding it in and out from its HUD panel, the look of each world's icon,
 * buying the next world and travelling between open ones. Worlds are set up before StartAndPlay,
 * and CompleteWorldA then marks the first world as finished without playing it. ExpectLook
 * compares one icon's widgets with a row of expected values. Time is advanced in small steps so
 * that slides, animations and the travel delay can be checked midway. The icons' buttons are
 * pressed by raising OnClick, which skips input and hit testing.
 */
#include "ScreensFixture.h"

#include "game/persistence/ProgressReset.h"

namespace
{

using game::MapScreen;
using game::WorldMapIcon;

class MapScreenTest : public screens_test::ScreensFixture
{
protected:
    // Plays the current world to completion (six wins in "A").
    void CompleteWorldA()
    {
        // No level is played: the record is read, its world states are replaced by a single one
        // for "A" carrying 6, the number of levels the fixture gives that world, and it is loaded
        // back. The tests open or refresh the map afterwards to see the change on the icons.
        auto record = Levels->Serialize();
        record.WorldsState = {{"A", 0, 6, 0}};
        Levels->Deserialize(record);
    }
    // Clears at once, without the exit dialog and its second tap.
    static void ClearProgressNow() { game::ClearProgress(); }
    engine::ui::RectTransform& MapRect() { return *Map->GetComponent<engine::ui::RectTransform>(); }
    bool MapOpen() { return Map->GetGameObject().ActiveSelf(); }

    // Expected values for one icon, filled in by position, so the order of the fields matters to
    // every ExpectLook call. Price is the text of the cost label, compared whether or not the
    // label is showing. Travel tells whether the travel button can be pressed, not whether it is
    // visible.
    struct Look
    {
        const char* Picture;
        bool Padlock, Hint, Unlock;
        const char* Price;
        bool Dollar, Income, Travel;
    };
    void ExpectLook(int index, const Look& look)
    {
        WorldMapIcon& icon = *Icons[static_cast<std::size_t>(index)];
        auto* root = &icon.GetGameObject();
        SCOPED_TRACE("icon " + std::to_string(index));
        EXPECT_EQ(root->GetComponent<engine::ui::Image>()->GetSprite().Name, look.Picture);
        EXPECT_EQ(icon.Padlock().ActiveSelf(), look.Padlock);
        EXPECT_EQ(icon.Hint().ActiveSelf(), look.Hint);
        EXPECT_EQ(icon.UnlockButton().GetGameObject().ActiveSelf(), look.Unlock);
        EXPECT_EQ(Child<engine::ui::Text>(icon, "Cost").GetText(), look.Price);
        EXPECT_EQ(Child<engine::ui::Image>(icon, "Dollar").GetGameObject().ActiveSelf(), look.Dollar);
        EXPECT_EQ(Child<engine::ui::Text>(icon, "Income").GetGameObject().ActiveSelf(), look.Income);
        EXPECT_EQ(icon.ChangeWorldButton().Interactable(), look.Travel);
    }
    template <class T>
    static T& Child(WorldMapIcon& icon, const char* name)
    {
        // Finds a widget by its path below the icon: "Cost" is a direct child, "Hint/Label" a
        // child of the hint. The names must match those given in the fixture's BuildMap.
        return *icon.GetGameObject().GetTransform().Find(name)->GetGameObject().GetComponent<T>();
    }
};

TEST_F(MapScreenTest, TheMapPanelSlidesTheMapInAndOutAndIgnoresTapsInTransit)
{
    StartAndPlay();
    EXPECT_TRUE(PanelClosed->ActiveSelf());
    EXPECT_FALSE(PanelOpened->ActiveSelf());
    // The centre of the map's HUD button as BuildMap places it. This press goes through the real
    // input; the later ones call OnClick directly.
    Tap({-400.0f, 700.0f});
    EXPECT_TRUE(MapOpen());
    EXPECT_TRUE(PanelOpened->ActiveSelf());
    EXPECT_TRUE(Map->InTransit());
    Panel->OnClick(); // mid-slide: ignored, but the look follows the answer ("close": the map is active)
    EXPECT_TRUE(PanelClosed->ActiveSelf());
    Driver.Advance(0.3);
    EXPECT_FALSE(Map->InTransit());
    EXPECT_TRUE(MapOpen()) << "the slide was not reversed";
    EXPECT_NEAR(MapRect().AnchoredPosition().x, 0.0f, 1e-3f);

    Panel->OnClick();
    EXPECT_TRUE(PanelClosed->ActiveSelf());
    EXPECT_TRUE(MapOpen()) << "active until the slide ends";
    Panel->OnClick(); // mid-slide again: reports "close"
    EXPECT_TRUE(PanelClosed->ActiveSelf());
    Driver.Advance(0.3);
    EXPECT_FALSE(MapOpen());
    // Closed, the map rests one full width to the left. Centred at -1080 it spans -1620 to -540,
    // and -540 is the canvas's left edge, so none of it shows.
    EXPECT_NEAR(MapRect().AnchoredPosition().x, -MapWidth, 1e-3f);
}

TEST_F(MapScreenTest, IconLooksByIndexAndTheIncomeText)
{
    StartAndPlay();
    Map->Toggle();
    // The last open world is not completed: the next one shows its hint.
    ExpectLook(0, {"Open", false, false, false, "Free", false, true, true});
    // The world after the last open one shows its price of 100, but with a padlock and a hint
    // instead of an unlock button while "A" is unfinished.
    ExpectLook(1, {"Open", true, true, false, "100", true, false, false});
    // "C" is two steps away, so its cost of 1000 stays hidden: the closed picture, "Free" as the
    // text and no dollar.
    ExpectLook(2, {"Closed", false, false, false, "Free", false, false, false});
    EXPECT_TRUE(Icons[0]->CurrentWorldMark().ActiveSelf());
    EXPECT_FALSE(Icons[1]->CurrentWorldMark().ActiveSelf());
    EXPECT_EQ(Child<engine::ui::Text>(*Icons[0], "Income").GetText(),
              "<size=60>Awerage Incomes</size>\n<sprite=0> 0/s");
    // The locked next world tells its price before it can be bought.
    EXPECT_EQ(Child<engine::ui::Text>(*Icons[1], "Hint/Label").GetText(),
              "Complete the world before\nto unlock it for <sprite=0> 100");
    // A cost of zero gives "for free" in place of the coin sprite and the number.
    EXPECT_EQ(WorldMapIcon::HintText(0), "Complete the world before\nto unlock it for free");

    CompleteWorldA();
    Map->UpdateView(false); // from the panel: no animation, the unlock button at once
    ExpectLook(1, {"Open", true, false, true, "100", true, false, false});
    ExpectLook(0, {"Open", false, false, false, "Free", false, true, true});
    EXPECT_EQ(Icons[1]->UnlockButton().GetGameObject().GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(MapScreenTest, TheScrollFollowsTheCurrentWorldsIcon)
{
    Worlds->Deserialize({{}, 1}); // "B" open and current; its icon stands at y = 1000
    StartAndPlay();
    Map->Toggle();
    // Icons stand at x = 0, the middle of the content, which gives 0.5. The content is taller than
    // the view by DefaultScrollRange, so an icon at y = 1000 gives 1000 divided by that range.
    EXPECT_NEAR(Scroll->NormalizedPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(Scroll->NormalizedPosition().y, 1000.0f / MapScreen::DefaultScrollRange, 1e-4f);
}

TEST_F(MapScreenTest, UnlockAnimationThenUnlockForItsPriceAndTravel)
{
    StartAndPlay();
    CompleteWorldA();
    // Opens the map with the unlock animation, unlike UpdateView(false), which shows the button at
    // once.
    Map->ShowChangeWorld();
    WorldMapIcon& next = *Icons[1];
    EXPECT_TRUE(next.Padlock().ActiveSelf());
    EXPECT_TRUE(next.Hint().ActiveSelf()) << "on during the animation";
    EXPECT_FALSE(next.UnlockButton().GetGameObject().ActiveSelf());
    Driver.Frames(1);
    EXPECT_TRUE(
        next.Padlock().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("Unlock"));
    // The two steps bracket the moment the padlock goes: about 1.4 s is still short of 1.51 s, and
    // another 0.15 s brings it to about 1.55 s.
    Driver.Advance(1.4);
    EXPECT_TRUE(next.Padlock().ActiveSelf()) << "1.51 s of padlock";
    Driver.Advance(0.15);
    EXPECT_FALSE(next.Padlock().ActiveSelf());
    EXPECT_TRUE(next.UnlockButton().GetGameObject().ActiveSelf());
    // Time for the button to grow to full size and the hint to shrink to nothing.
    Driver.Advance(0.55);
    EXPECT_NEAR(next.UnlockButton().GetGameObject().GetTransform().LocalScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(next.Hint().GetTransform().LocalScale().y, 0.0f, 1e-4f);

    // Too poor: nothing happens, the button stays.
    // Too poor: the button looks it; a tap does nothing but shake it sideways, and it stays.
    Coins->SetCoins(99);
    const auto* unlockBack = next.UnlockButton().GetComponent<engine::ui::Image>();
    EXPECT_EQ(unlockBack->GetSprite().Name, "CantUnlock");
    auto* unlockRect = next.UnlockButton().GetComponent<engine::ui::RectTransform>();
    // The resting place, noted before the shake to compare with during and after it.
    const glm::vec2 rest = unlockRect->AnchoredPosition();
    next.UnlockButton().OnClick.Raise();
    EXPECT_EQ(Worlds->LastOpenWorldIndex(), 0);
    EXPECT_EQ(Map->LastUnlockedWorldIndex(), -1);
    EXPECT_EQ(next.UnlockButton().GetGameObject().GetTransform().LocalScale().y, 1.0f);
    Driver.Frames(2);
    EXPECT_NE(unlockRect->AnchoredPosition().x, rest.x) << "shaken";
    EXPECT_EQ(unlockRect->AnchoredPosition().y, rest.y) << "sideways only";
    // A second shake that took the displaced position as its start would leave the button off its
    // place; the check after it would show that.
    next.UnlockButton().OnClick.Raise(); // tapped again mid-shake
    Driver.Advance(0.3);
    EXPECT_EQ(unlockRect->AnchoredPosition(), rest) << "back in its place";
    EXPECT_EQ(Plays("unlock.wav"), 0);

    // 50 coins more than the price of 100, so the purchase leaves 50.
    Coins->SetCoins(150);
    EXPECT_EQ(unlockBack->GetSprite().Name, "CanUnlock") << "follows the balance";
    next.UnlockButton().OnClick.Raise();
    EXPECT_EQ(Coins->Coins(), 50u) << "paid the price";
    EXPECT_EQ(Plays("unlock.wav"), 1);
    EXPECT_EQ(Worlds->LastOpenWorldIndex(), 1);
    EXPECT_EQ(Map->LastUnlockedWorldIndex(), 1);
    Driver.Advance(0.55);
    EXPECT_NEAR(next.UnlockButton().GetGameObject().GetTransform().LocalScale().y, 0.0f, 1e-4f);
    Driver.Advance(0.25); // 0.75 s: the marks shrink and the icons refresh
    ExpectLook(1, {"Open", false, false, false, "Free", false, true, true});
    // With "B" bought, "C" becomes the next world: it gets the open picture, a padlock and a hint,
    // and its cost of 1000 is written as "1k".
    ExpectLook(2, {"Open", true, true, false, "1k", true, false, false});
    Driver.Advance(0.8);
    EXPECT_NEAR(Icons[0]->CurrentWorldMark().GetTransform().LocalScale().y, 0.0f, 1e-4f);
    EXPECT_EQ(Worlds->CurrentData().Name, "A") << "the world changes 0.5 s after the refresh";
    ASSERT_TRUE(Driver.RunUntil([&] { return Worlds->CurrentData().Name == "B"; }, 5.0));
    EXPECT_TRUE(PanelClosed->ActiveSelf());
    Driver.Advance(0.3);
    EXPECT_FALSE(MapOpen()) << "the map slides out once the world has changed";
}

// The player closes the map (its panel) during the travel delay after a
// purchase: the travel still happens. Clearing progress in that delay calls
// it off, so the new game stays in the first world.
TEST_F(MapScreenTest, ClosingTheMapDuringTheTravelDelayStillTravels)
{
    // Both rounds run in one game. The first ends in "B", so the second begins by clearing
    // progress to get back to "A", then repeats the same purchase.
    for (const bool clear : {false, true})
    {
        SCOPED_TRACE(clear ? "cleared" : "closed");
        if (clear)
        {
            ClearProgressNow();
            ASSERT_TRUE(Driver.RunUntil([&] { return Worlds->CurrentData().Name == "A"; }, 5.0));
            Driver.Advance(3.0);
        }
        else
        {
            StartAndPlay();
        }
        CompleteWorldA();
        Coins->SetCoins(150);
        Panel->OnClick(); // opens the map
        Driver.Advance(0.5);
        ASSERT_TRUE(Icons[1]->UnlockButton().GetGameObject().ActiveSelf());
        Icons[1]->UnlockButton().OnClick.Raise();
        ASSERT_EQ(Worlds->LastOpenWorldIndex(), 1);
        // Still within the delay between purchase and travel, so what follows happens while the
        // travel is pending.
        Driver.Advance(0.3);
        if (clear)
        {
            ClearProgressNow();
        }
        else
        {
            Panel->OnClick(); // closes it before the travel
        }
        Driver.Advance(0.5);
        EXPECT_FALSE(MapOpen());
        // Long enough for the travel to happen if it is going to, which is what makes the cleared
        // round's "A" meaningful.
        Driver.Advance(5.0);
        EXPECT_EQ(Worlds->CurrentData().Name, clear ? "A" : "B");
        EXPECT_EQ(Engine.Scenes().Find(clear ? "B" : "A"), nullptr);
    }
}

TEST_F(MapScreenTest, TravelToAnOpenWorldAndNotToTheCurrentOne)
{
    Worlds->Deserialize({{}, 1});
    StartAndPlay();
    Map->Toggle();
    Driver.Advance(0.3);
    // Had this started a travel, the mark of the current world would have shrunk by the time of
    // the check; it keeps its full scale of 1.
    Icons[1]->ChangeWorldButton().OnClick.Raise(); // the current world: nothing
    Driver.Advance(0.8);
    EXPECT_EQ(Icons[1]->CurrentWorldMark().GetTransform().LocalScale().y, 1.0f);
    Icons[0]->ChangeWorldButton().OnClick.Raise();
    ASSERT_TRUE(Driver.RunUntil([&] { return Worlds->CurrentData().Name == "A"; }, 5.0));
    Driver.Advance(0.3);
    EXPECT_FALSE(MapOpen());
}

TEST_F(MapScreenTest, AFreeNextWorldShowsFreeAndIsStillUnlockedThroughTheWorlds)
{
    // A list whose second world costs nothing.
    Worlds->SetWorlds({{"A", "IconA", 1, 0, Worlds->Worlds()[0].Levels},
                       {"B", "IconB", 1, 0, {}},
                       {"C", "IconC", 1, 0, {}}});
    StartAndPlay();
    CompleteWorldA();
    Map->Toggle();
    Driver.Frames(1);
    // Costing nothing doesn't open the world by itself: the padlock and the unlock button are
    // there as for a paid one, only without the dollar, and it still takes a press to raise the
    // last open index.
    ExpectLook(1, {"Open", true, false, true, "Free", false, false, false});
    Icons[1]->UnlockButton().OnClick.Raise();
    EXPECT_EQ(Worlds->LastOpenWorldIndex(), 1);
}

} // namespace
