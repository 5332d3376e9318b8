/*
 * Checks how worlds are opened and entered, which are separate steps: unlocking moves the last
 * open index and takes the price, while ChangeWorld swaps the scenes behind the splash. Each test
 * lists its worlds as name, number of levels, price and piece counts, then starts play. Wins, coin
 * balances and driver time move the game on from there, and event counters, saves and indices show
 * what happened and in which order.
 */
#include "FlowFixture.h"

namespace
{

using flowtest::FlowFixture;
using WorldsControllerTest = FlowFixture;

TEST_F(WorldsControllerTest, OneWorldHasNothingToUnlock)
{
    // A single level means one win completes the world, so the refusals below come from there
    // being no next world.
    Build({{"A", 1, 0, {3}}});
    StartAndPlay();
    Controller->WinLevel();
    EXPECT_TRUE(Levels->WorldIsCompleted("A"));
    EXPECT_EQ(Worlds->NextData(), nullptr);
    EXPECT_FALSE(Worlds->CanUnlockNextWorld());
    EXPECT_FALSE(Worlds->UnlockNextWorld(false));
    EXPECT_EQ(Worlds->GetIndexByName("Nowhere"), -1);
    EXPECT_EQ(Worlds->GetByName("a"), nullptr) << "names compare exactly";
}

TEST_F(WorldsControllerTest, UnlockNeedsTheLastOpenWorldCompletedAndTheFullPrice)
{
    Build({{"A", 2, 0, {3}}, {"B", 2, 500, {3}}});
    StartAndPlay();
    // Far more than the price of 500, so the refusal can only come from the uncompleted world.
    Coins->SetCoins(10'000);
    EXPECT_FALSE(Worlds->UnlockNextWorld(false)) << "not completed yet";
    EXPECT_EQ(Coins->Coins(), 10'000u);

    Controller->WinLevel();
    Controller->WinLevel();
    // Taken after the two wins, so that only saves made by the unlock attempts are counted.
    const int savesBefore = Save->SaveCount();
    // One coin short: CanUnlockNextWorld still says yes because it does not look at the balance,
    // while the unlock itself refuses and leaves coins, index and save count alone.
    Coins->SetCoins(499);
    EXPECT_TRUE(Worlds->CanUnlockNextWorld());
    EXPECT_FALSE(Worlds->UnlockNextWorld(false));
    EXPECT_EQ(Coins->Coins(), 499u);
    EXPECT_EQ(Worlds->LastOpenWorldIndex(), 0);
    EXPECT_EQ(Save->SaveCount(), savesBefore);

    // The exact price is enough, and 500 - 500 leaves 0.
    Coins->SetCoins(500);
    EXPECT_TRUE(Worlds->UnlockNextWorld(false));
    EXPECT_EQ(Coins->Coins(), 0u);
    EXPECT_EQ(Worlds->LastOpenWorldIndex(), 1);
    EXPECT_EQ(Worlds->CurrentWorldIndex(), 0) << "opening does not travel";
    EXPECT_EQ(Save->SaveCount(), savesBefore + 1);
    // Despite its name the saved field holds the index of the last open world: two worlds are open
    // here and it reads 1.
    EXPECT_NE(Save->LastSavedRecord().find(R"("OpenWorldsCount":1)"), std::string::npos);
}

TEST_F(WorldsControllerTest, ForcedUnlockSkipsTheChecksAndThePayment)
{
    Build({{"A", 5, 0, {3}}, {"B", 5, 500, {3}}});
    StartAndPlay();
    // No level is won and no coins are given, so both ordinary conditions are unmet. The balance
    // must stay at 0, as taking 500 from an unsigned 0 would wrap to a huge number.
    EXPECT_TRUE(Worlds->UnlockNextWorld(true));
    EXPECT_EQ(Worlds->LastOpenWorldIndex(), 1);
    EXPECT_EQ(Coins->Coins(), 0u);
}

TEST_F(WorldsControllerTest, ChangeWorldRefusesUnknownAndCurrentWorlds)
{
    Build({{"A", 5, 0, {3}}, {"B", 5, 0, {3}}});
    StartAndPlay();
    int raised = 0;
    Worlds->BeforeWorldChanged.Subscribe([&] { ++raised; });
    Worlds->WorldChanged.Subscribe([&] { ++raised; });
    EXPECT_FALSE(Worlds->ChangeWorld("Nowhere"));
    EXPECT_FALSE(Worlds->ChangeWorld("A"));
    // Time for a change to come through its fade, so that one started by mistake would raise an
    // event before the check.
    Driver.Advance(3.0);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(Loader->SplashShown());
}

TEST_F(WorldsControllerTest, ChangeOfWorldSwapsScenesBehindTheSplashAndPlaysTheNewLevel)
{
    // The piece counts differ, 3 against 4, so the count checked at the end tells B's building
    // from A's.
    Build({{"A", 5, 0, {3}}, {"B", 5, 0, {4}}});
    StartAndPlay();
    // The reference tests false once its object is destroyed, which lets the test watch the old
    // building go.
    engine::Ref<game::DestroyedObject> oldBuilding = Levels->CurrentLevelInstance();
    std::vector<std::string> log;
    Worlds->BeforeWorldChanged.Subscribe(
        [&] { log.push_back("before:" + std::to_string(Worlds->CurrentWorldIndex())); });
    // The entry records the state at the moment of the event: "changed:1:B" means the index has
    // already moved, B is loaded and A is already unloaded.
    Worlds->WorldChanged.Subscribe(
        [&]
        {
            log.push_back("changed:" + std::to_string(Worlds->CurrentWorldIndex()) +
                          (Engine.Scenes().IsLoaded("B") ? ":B" : "") +
                          (Engine.Scenes().IsLoaded("A") ? ":A" : ""));
        });

    ASSERT_TRUE(Worlds->ChangeWorld("B"));
    EXPECT_EQ(log, std::vector<std::string>{"before:0"});
    EXPECT_TRUE(Loader->SplashShown());
    EXPECT_TRUE(Splash->BlocksRaycasts()) << "taps blocked from the start of the fade-in";
    EXPECT_FALSE(Worlds->CanUnlockNextWorld());
    EXPECT_FALSE(Loader->CanLoad("A")) << "until the fade-in ends, the loader still compares with A";

    // Halfway through the fade-in nothing has been swapped yet: the index and the old building are
    // still A's.
    Driver.Advance(0.5);
    EXPECT_GT(Splash->Alpha(), 0.0f);
    EXPECT_LT(Splash->Alpha(), 1.0f);
    EXPECT_TRUE(Splash->BlocksRaycasts());
    EXPECT_EQ(Worlds->CurrentWorldIndex(), 0);
    EXPECT_TRUE(oldBuilding);

    ASSERT_TRUE(Driver.RunUntil([&] { return log.size() == 2; }, 2.0));
    EXPECT_EQ(log[1], "changed:1:B");
    EXPECT_FALSE(Splash->BlocksRaycasts()) << "taps pass during the fade-out";
    Driver.Frames(1);
    EXPECT_FALSE(oldBuilding) << "the old building is gone";

    ASSERT_TRUE(Driver.RunUntil([this] { return LevelsStarted == 2; }, 3.0));
    EXPECT_EQ(Levels->CurrentLevelInstance()->PiecesCount(), 4);
    EXPECT_NE(Levels->FindState("B"), nullptr);
    Driver.Advance(1.0);
    EXPECT_FALSE(Loader->SplashShown());
    EXPECT_FLOAT_EQ(Splash->Alpha(), 0.0f);
}

TEST_F(WorldsControllerTest, SavedOpenWorldPastTheListStaysInsideIt)
{
    Build({{"A", 5, 0, {3}}, {"B", 5, 0, {3}}});
    // Must be written before the start, which reads it. Index 7 is past the end of a list of two,
    // so it is brought down to 1, the last valid index.
    WriteSave(R"({"WorldsController":{"OpenWorldsCount":7}})");
    StartAndPlay();
    EXPECT_EQ(Worlds->CurrentWorldIndex(), 1);
    EXPECT_EQ(Worlds->LastOpenWorldIndex(), 1);
}

} // namespace
