/*
 * Checks the reward formula from a table, then plays whole levels through the win screen: a win
 * opens it, a collect closes it, the coins are credited, the bar moves and the next level starts.
 * Completing a world brings in the map, and certain level numbers or dates bring in the rating
 * prompt. The fixture's tests call StartAndPlay before the first win and step simulated time to
 * land inside or just after an animation. LevelsStarted is saved beforehand where a test has to
 * wait for the next level.
 */
#include "ScreensFixture.h"

#include "platform/common/Ticks.h"

#include <limits>

namespace
{

using game::WinScreen;

class WinScreenTest : public screens_test::ScreensFixture
{
protected:
    // The extra 0.1 s puts the reading of the balance safely after the credit.
    static constexpr double CreditSeconds = 1.6; // the coin counter credits 1.5 s after the collect
};

// The rows fit workers x strength x level x 0.4 x 10^world, cut to a whole number and never below
// 5. For example, 2 x 3 x 13 x 0.4 = 31.2 gives 31, and 3 x 2 x 10 x 0.4 x 10 gives 240. The last
// row exceeds even the range of a float, so the upper limit must be applied before the conversion
// to an integer, which is undefined for values that do not fit.
TEST(WinScreenRewardTest, FormulaInSinglePrecisionWithItsFloor)
{
    const struct
    {
        std::int32_t Workers, Strength, World, Level;
        std::uint64_t Reward;
    } cases[] = {
        {1, 1, 0, 2, 5},                                               // 0.8: the floor of 5
        {1, 1, 0, 1, 5},                                               // 0.4
        {2, 3, 0, 13, 31},                                             // 31.2, truncated
        {3, 2, 1, 10, 240},                                            // second world
        {4, 3, 2, 7, 3360},                                            // third world
        {10, 10, 0, 2, 80},                                            // 2 x 0.05 x 800
        {20, 20, 40, 1000, std::numeric_limits<std::uint64_t>::max()}, // past the range: held at the top
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(WinScreen::ComputeReward(c.Workers, c.Strength, c.World, c.Level), c.Reward)
            << c.Workers << " " << c.Strength << " " << c.World << " " << c.Level;
    }
}

TEST_F(WinScreenTest, OpensOnAWinWithTheRewardOfTheNextLevelNumber)
{
    StartAndPlay();
    // Raises the reward above its floor. With both levels at 1, level numbers 1 and 2 would both
    // pay 5, and the test could not tell which one was used.
    SetLevels(10, 10);
    // Forgets earlier sounds, so the count of "win.wav" below belongs to this win.
    Platform.Audio().ClearPlays();
    Win();
    // Level 1 was won: the reward is computed from level 2 (80), not level 1 (40).
    EXPECT_EQ(Win_->LastReward(), 80u);
    EXPECT_EQ(Money->GetText(), "80 <sprite=0>");
    EXPECT_EQ(X3->Reward(), 240u);
    EXPECT_TRUE(Content->ActiveSelf());
    EXPECT_TRUE(Shade->RaycastTarget());
    EXPECT_FLOAT_EQ(Shade->Color().w, WinScreen::ShownShadeAlpha);
    EXPECT_EQ(Plays("win.wav"), 1);

    // The shade swallows taps meant for the HUD behind it.
    Tap({-400.0f, 700.0f});
    EXPECT_TRUE(PanelClosed->ActiveSelf()) << "the map button behind the shade was not pressed";
    EXPECT_FALSE(Map->GetGameObject().ActiveSelf());
}

// The confetti's systems (on the children of the confetti object) emit on
// every win, not only the first.
TEST_F(WinScreenTest, TheConfettiEmitsOnEveryWin)
{
    StartAndPlay();
    for (int win = 1; win <= 2; ++win)
    {
        SCOPED_TRACE("win " + std::to_string(win));
        Win();
        Driver.Frames(1);
        for (const engine::ParticleSystem* system : ConfettiSystems)
        {
            EXPECT_GT(system->ParticleCount(), 0u) << system->GetGameObject().Name();
        }
        Tap(CollectAt);
        Driver.Advance(5.0); // the particles of this win are gone
        // The count has to reach zero between wins; otherwise leftover particles from the first
        // could satisfy the check after the second.
        for (const engine::ParticleSystem* system : ConfettiSystems)
        {
            EXPECT_EQ(system->ParticleCount(), 0u);
        }
    }
}

TEST_F(WinScreenTest, PlainCollectCreditsTheRewardOnceAndStartsTheNextLevel)
{
    StartAndPlay();
    // Starting from zero makes the balance equal to what was credited; the 5 expected below is the
    // reward's floor.
    Coins->SetCoins(0);
    Win();
    const int started = LevelsStarted;
    Tap(CollectAt);
    EXPECT_FALSE(Content->ActiveSelf());
    EXPECT_FALSE(Shade->RaycastTarget()) << "taps reach the game at once";
    EXPECT_GT(Shade->Color().w, 0.5f) << "the shade stays until the bar has moved";
    Driver.Advance(CreditSeconds);
    EXPECT_EQ(Coins->Coins(), 5u);
    ASSERT_TRUE(Driver.RunUntil([&] { return LevelsStarted > started; }, 10.0));
    // Gives the shade time to fade out, and a second credit time to show up in the balance.
    Driver.Advance(1.1);
    EXPECT_EQ(Shade->Color().w, 0.0f);
    EXPECT_EQ(Coins->Coins(), 5u) << "credited exactly once";
}

TEST_F(WinScreenTest, TripleCollectCreditsExactlyThreeTimesAndNothingElse)
{
    StartAndPlay();
    SetLevels(10, 10);
    Coins->SetCoins(0);
    Win();
    Tap(CollectX3At);
    EXPECT_FALSE(Content->ActiveSelf());
    // Waits well past the normal credit, so a plain reward paid on top would be seen: 240 + 80 =
    // 320 instead of 240.
    Driver.Advance(CreditSeconds + 5.0);
    EXPECT_EQ(Coins->Coins(), 240u);
}

TEST_F(WinScreenTest, TheBarFillsTowardsTheNextWorldAndResetsAtLevelStart)
{
    StartAndPlay();
    EXPECT_TRUE(InProgress->ActiveSelf());
    EXPECT_FALSE(Completed->ActiveSelf());
    EXPECT_EQ(Fill->FillAmount(), 0.0f);
    EXPECT_EQ(NextWorldIcon->GetSprite().Name, "") << "no icon atlas in this scene";
    EXPECT_EQ(LevelText->GetText(), "Level 1/6");

    Win();
    Tap(CollectAt);
    // Falls early in the sequence. The following steps reach 1.4 s, after the 0.25 s wait and the
    // 1 s fill, and then 2.4 s, when the highlight has faded out again.
    Driver.Advance(0.3);
    EXPECT_GT(Highlight->Alpha(), 0.3f) << "the highlight fades in";
    Driver.Advance(1.1);
    EXPECT_NEAR(Fill->FillAmount(), 1.0f / 6.0f, 1e-5f);
    EXPECT_EQ(LevelText->GetText(), "Level 2/6");
    Driver.Advance(1.0);
    EXPECT_NEAR(Highlight->Alpha(), 0.0f, 1e-5f);
    EXPECT_FALSE(Completed->ActiveSelf());
}

TEST_F(WinScreenTest, CompletingTheWorldPopsTheBadgeAndOpensTheMapWithItsAnimation)
{
    StartAndPlay();
    // Five wins fill five of the six levels, so the next win completes the world.
    for (int i = 0; i < 5; ++i)
    {
        WinAndCollect();
    }
    EXPECT_NEAR(Fill->FillAmount(), 5.0f / 6.0f, 1e-5f) << "set at level start";
    const int started = LevelsStarted;
    Win();
    Tap(CollectAt);
    Driver.Advance(1.3); // 0.25 s wait and the 1 s fill
    EXPECT_NEAR(Fill->FillAmount(), 1.0f, 1e-5f);
    EXPECT_TRUE(Completed->ActiveSelf()) << "the badge pops";
    // Time since the collect goes from 1.3 s to 1.6 s here, with the badge still moving and the
    // map closed, and to 2.0 s in the next step, when the map is open.
    Driver.Advance(0.3);
    EXPECT_GT(Completed->GetTransform().LocalScale().x, 0.5f);
    // Compares with the identity rotation, written w first; any other value means the badge is
    // turned at this moment.
    EXPECT_NE(Completed->GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "shaking";
    EXPECT_FALSE(Map->GetGameObject().ActiveSelf()) << "the map waits for the flourish";
    Driver.Advance(0.4);
    EXPECT_TRUE(Map->GetGameObject().ActiveSelf());
    EXPECT_TRUE(PanelOpened->ActiveSelf());
    EXPECT_TRUE(Icons[1]->Padlock().ActiveSelf());
    EXPECT_FALSE(Icons[1]->UnlockButton().GetGameObject().ActiveSelf()) << "after the padlock animation";
    EXPECT_FALSE(Icons[0]->ChangeWorldButton().Interactable()) << "no travel during the unlock view";
    ASSERT_TRUE(Driver.RunUntil([&] { return LevelsStarted > started; }, 5.0))
        << "the next level starts anyway";

    // The next level of the completed world: the badge stays, the animation is skipped.
    EXPECT_TRUE(Completed->ActiveSelf());
    EXPECT_FALSE(InProgress->ActiveSelf());
    // The pop and the shake must leave the badge at its full size.
    EXPECT_EQ(Completed->GetTransform().LocalScale(), glm::vec3(1.0f));
    const int again = LevelsStarted;
    Win();
    Tap(CollectAt);
    // Two frames are far too short for the 1 s fill, so a full bar here shows that it did not
    // start again from empty.
    Driver.Frames(2);
    EXPECT_EQ(Fill->FillAmount(), 1.0f);
    ASSERT_TRUE(Driver.RunUntil([&] { return LevelsStarted > again; }, 3.0));
}

TEST_F(WinScreenTest, RateUsComesUpAtLevelFiveAndAfterThreeDaysOfANegativeAnswer)
{
    std::vector<bool> answers;
    // Captures a local by reference, so Rated must not be raised after the test body has ended.
    RateUs->Rated.Subscribe([&answers](bool excellent) { answers.push_back(excellent); });
    StartAndPlay();
    EXPECT_FALSE(RateUs->GetGameObject().ActiveSelf()) << "hidden when it starts";
    // These wins lead to level numbers 2, 3 and 4, all below the 5 at which the prompt first
    // appears.
    for (int i = 0; i < 3; ++i)
    {
        WinAndCollect();
        EXPECT_FALSE(RateUs->GetGameObject().ActiveSelf()) << "not after level " << i + 1;
    }
    WinAndCollect(); // the fourth level: the level number is 5
    EXPECT_TRUE(RateUs->GetGameObject().ActiveSelf());

    RateNotVery->OnClick.Raise();
    EXPECT_FALSE(RateUs->GetGameObject().ActiveSelf());
    EXPECT_EQ(answers, std::vector<bool>{false});
    const std::int64_t answered = Platform.Clock().NowTicks();
    // A negative answer stores the moment from which the prompt may return: the time of the answer
    // plus three days.
    EXPECT_EQ(RateUs->Status(), answered + 3 * platform::TicksPerDay);
    // Stops one minute short of the saved moment. The next steps set the clock to that moment and
    // then one tick later, which shows that the comparison is strict.
    Platform.Clock().AdvanceTicks(3 * platform::TicksPerDay - platform::TicksPerSecond * 60);
    EXPECT_FALSE(RateUs->CanShow());
    Platform.Clock().SetTicks(RateUs->Status());
    EXPECT_FALSE(RateUs->CanShow()) << "at exactly the saved moment";
    Platform.Clock().AdvanceTicks(1);
    EXPECT_TRUE(RateUs->CanShow()) << "one tick past it";
    WinAndCollect(); // level number 6, past the moment
    EXPECT_TRUE(RateUs->GetGameObject().ActiveSelf());

    RateExcellent->OnClick.Raise();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    // Zero stands for "never again" and needs its own case: read as a moment, it would be long
    // past and the prompt would be due.
    EXPECT_EQ(RateUs->Status(), 0);
    ASSERT_EQ(Platform.App().OpenedUris().size(), 1u);
    EXPECT_EQ(Platform.App().OpenedUris()[0], "market://details?id=crumbleworks.idle");
    Platform.Clock().AdvanceTicks(365 * platform::TicksPerDay);
    EXPECT_FALSE(RateUs->CanShow()) << "never again after a positive answer";
}

TEST_F(WinScreenTest, TheMapTakesPrecedenceOverTheRateUsPrompt)
{
    // The saved moment is tick 1, far in the past but not 0, which would switch the prompt off for
    // good.
    RateUs->Deserialize({{}, 1}); // answered negatively long ago: due at any level
    StartAndPlay();
    WinAndCollect();
    EXPECT_TRUE(RateUs->GetGameObject().ActiveSelf());
    RateClose->OnClick.Raise();
    // Makes the prompt due again, whatever the close button stored.
    RateUs->Deserialize({{}, 1});
    // Together with the win above, these five make six, which completes the first world.
    for (int i = 0; i < 5; ++i)
    {
        WinAndCollect();
        RateUs->GetGameObject().SetActive(false);
    }
    EXPECT_TRUE(Map->GetGameObject().ActiveSelf()) << "the world was completed: the map opened";
    EXPECT_TRUE(RateUs->CanShow());
    EXPECT_FALSE(RateUs->GetGameObject().ActiveSelf());
}

TEST_F(WinScreenTest, NoNextWorldHidesTheBarButTheBadgeStillPops)
{
    Worlds->Deserialize({{}, 2}); // every world open, the last one current
    StartAndPlay();
    EXPECT_EQ(Worlds->CurrentData().Name, "C");
    EXPECT_FALSE(InProgress->ActiveSelf());
    EXPECT_FALSE(Completed->ActiveSelf());
    // This world is completed by its second win, so one full round comes first.
    WinAndCollect();
    Win();
    Tap(CollectAt);
    Driver.Advance(1.4);
    EXPECT_TRUE(Completed->ActiveSelf()) << "the last world completed";
    // Brings the wait to 2.9 s after the collect, well past the 2.0 s by which the map is open
    // when there is a world to unlock.
    Driver.Advance(1.5);
    EXPECT_FALSE(Map->GetGameObject().ActiveSelf()) << "nothing to unlock";
}

} // namespace
