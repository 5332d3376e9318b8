/*
 * Checks how progress through a world's buildings is counted, resumed from a save and turned into
 * wins. A world's record holds the pieces left, the building index and PrevCycle, the levels
 * counted in earlier rounds; the level number is PrevCycle + index + 1. Reading the level index
 * creates a missing record, while FindState and CurrentState only look. Deliveries lower the piece
 * count, reaching zero leads to a win, and the win moves the index on.
 */
#include "FlowFixture.h"

namespace
{

using flowtest::FlowFixture;
using LevelsSystemTest = FlowFixture;

TEST_F(LevelsSystemTest, LevelsWrapAroundAndKeepCountingInPrevCycle)
{
    Build({{"A", 5, 0, {3, 3, 3}}});
    StartAndPlay();
    const auto* state = Levels->FindState("A");
    ASSERT_NE(state, nullptr) << "the first read creates the record";
    EXPECT_EQ(*state, (game::LevelsSystem::WorldState{"A", 3, 0, 0}));
    EXPECT_EQ(Levels->TotalLevelNumber(), 1);

    // The index goes 1, 2 and back to 0. On wrapping, PrevCycle grows by the three buildings, so
    // the level number is 3 + 0 + 1 = 4.
    for (int win = 0; win < 3; ++win)
    {
        Controller->WinLevel();
    }
    EXPECT_EQ(Levels->CurrentLevelIndex(), 0);
    EXPECT_EQ(Levels->FindState("A")->PrevCycle, 3);
    EXPECT_EQ(Levels->TotalLevelNumber(), 4);
    EXPECT_EQ(Levels->TotalLevelsPassed(), 3);
}

TEST_F(LevelsSystemTest, WorldIsCompletedExactlyPastItsLevelsCount)
{
    // A has two buildings but a levels count of 5, so completing it means going round the list
    // more than twice.
    Build({{"A", 5, 0, {3, 3}}, {"B", 5, 0, {3}}});
    StartAndPlay();
    EXPECT_FALSE(Levels->WorldIsCompleted("B")) << "never visited";
    EXPECT_FALSE(Levels->WorldIsCompleted("Nowhere"));

    struct Case
    {
        int Wins;
        bool Completed;
    };
    // Kept across the cases: Wins is a running total, so the second case adds one win to the first
    // three.
    int wins = 0;
    // Five wins lead to level 6, the first number above 5. At four wins, level 5 is still being
    // played and the world is not complete.
    for (const Case& c : {Case{3, false}, Case{4, false}, Case{5, true}, Case{7, true}})
    {
        for (; wins < c.Wins; ++wins)
        {
            Controller->WinLevel();
        }
        EXPECT_EQ(Levels->TotalLevelNumber(), c.Wins + 1);
        EXPECT_EQ(Levels->WorldIsCompleted("A"), c.Completed) << "playing level " << c.Wins + 1;
        EXPECT_EQ(Levels->WorldIsCompleted(), c.Completed) << "no name: the current world";
    }
}

// A saved count of remaining pieces and the count the resumed building should have.
struct ResumeCase
{
    int Saved;
    int Expected;
};

class LevelsSystemResumeTest : public FlowFixture, public ::testing::WithParamInterface<ResumeCase>
{
};

// With 7 saved of 20, the building is made whole and 13 pieces are removed. A saved 0 counts as no
// progress, so the level starts with all 20.
TEST_P(LevelsSystemResumeTest, SavedRemainingCountShapesTheBuilding)
{
    Build({{"A", 5, 0, {20}}});
    WriteSave(R"({"LevelsSystem":{"WorldsState":[{"WorldName":"A","CurrentLevelPiecesCount":)" +
              std::to_string(GetParam().Saved) + R"(,"CurrentLevelIndex":0,"PrevCycle":0}]}})");
    StartAndPlay();
    const game::DestroyedObject* building = Levels->CurrentLevelInstance();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->PiecesCount(), GetParam().Expected);
    // Counts the objects themselves, since a shorter list alone would not show that the removed
    // pieces are gone from the building.
    EXPECT_EQ(LivePieces(*building), GetParam().Expected);
    // The record is brought into line as well: for a saved 0 or 25 it now says 20.
    EXPECT_EQ(Levels->FindState("A")->CurrentLevelPiecesCount, GetParam().Expected);
}

// 25: a count above the building's (templates changed) starts the level afresh.
INSTANTIATE_TEST_SUITE_P(Counts, LevelsSystemResumeTest,
                         ::testing::Values(ResumeCase{7, 7}, ResumeCase{20, 20}, ResumeCase{0, 20},
                                           ResumeCase{25, 20}));

// The world's list was cut to 2 buildings since the save: the player keeps
// level 6 (and the completed world), on the first building.
TEST_F(LevelsSystemTest, SavedIndexPastTheBuildingListKeepsTheLevelNumber)
{
    Build({{"A", 5, 0, {3, 4}}});
    WriteSave(R"({"LevelsSystem":{"WorldsState":[{"WorldName":"A","CurrentLevelPiecesCount":2,)"
              R"("CurrentLevelIndex":4,"PrevCycle":1}]}})");
    // Only wakes the scene, so that completion is first checked on the record as saved, before the
    // level is set up.
    Start();
    ASSERT_TRUE(Levels->WorldIsCompleted("A"));
    ASSERT_TRUE(Driver.RunUntil([this] { return LevelsStarted > 0; }, 5.0));
    EXPECT_EQ(Levels->TotalLevelNumber(), 6);
    EXPECT_TRUE(Levels->WorldIsCompleted("A"));
    // The saved 1 + 4 is folded into PrevCycle 5 with index 0, which keeps 5 + 0 + 1 = 6. The two
    // saved pieces belonged to the old building and are replaced by a full count of 3.
    EXPECT_EQ(*Levels->FindState("A"), (game::LevelsSystem::WorldState{"A", 3, 0, 5}));
    EXPECT_EQ(Levels->CurrentLevelInstance()->PiecesCount(), 3) << "a fresh level on the first building";
}

TEST_F(LevelsSystemTest, LastDeliveryWinsOnceOneRealSecondLaterEvenAtTimeScaleZero)
{
    Build({{"A", 5, 0, {3}}});
    StartAndPlay();
    // From here on scaled time stands still, so the win can only arrive if its delay runs on real
    // time.
    Engine.GetTime().SetTimeScale(0.0f);
    Levels->DecreaseLevelPiecesCount(2);
    Driver.Advance(2.0);
    EXPECT_EQ(LevelsPassed, 0) << "one piece is still out";

    Levels->DecreaseLevelPiecesCount(1);
    // 0.9 and then 1.1 seconds bracket the one-second delay.
    Driver.Advance(0.9);
    EXPECT_EQ(LevelsPassed, 0);
    Driver.Advance(0.2);
    EXPECT_EQ(LevelsPassed, 1);
    // Further time must not bring a second win for the same last piece.
    Driver.Advance(3.0);
    EXPECT_EQ(LevelsPassed, 1);
    EXPECT_EQ(Levels->CurrentLevelIndex(), 0) << "one building: wrapped";
    EXPECT_EQ(Levels->TotalLevelNumber(), 2);
}

TEST_F(LevelsSystemTest, NextLevelReplacesTheWonBuilding)
{
    Build({{"A", 5, 0, {3, 4}}});
    StartAndPlay();
    // A Ref turns false once its object is destroyed; a raw pointer could not be tested after
    // that.
    engine::Ref<game::DestroyedObject> first = Levels->CurrentLevelInstance();
    Levels->DecreaseLevelPiecesCount(3);
    ASSERT_TRUE(Driver.RunUntil([this] { return LevelsPassed == 1; }, 2.0));
    // Winning does not start the next level by itself, so the test asks for it.
    Controller->PlayLevel();
    ASSERT_TRUE(Driver.RunUntil([this] { return LevelsStarted == 2; }, 5.0));
    EXPECT_FALSE(first);
    EXPECT_EQ(Levels->CurrentLevelInstance()->PiecesCount(), 4);
    EXPECT_EQ(Levels->FindState("A")->CurrentLevelPiecesCount, 4);
}

TEST_F(LevelsSystemTest, RecordsRoundTripThroughTheSaveFile)
{
    Build({{"A", 5, 0, {3}}});
    StartAndPlay();
    Levels->DecreaseLevelPiecesCount(1);
    Save->SaveGame();
    // Empties the records in memory, so that the state found at the end can only have come from
    // the file.
    Levels->Deserialize({});
    EXPECT_EQ(Levels->FindState("A"), nullptr);
    ASSERT_TRUE(Save->LoadGame());
    // One of three pieces was delivered before the save, which leaves 2.
    EXPECT_EQ(*Levels->FindState("A"), (game::LevelsSystem::WorldState{"A", 2, 0, 0}));
}

// CurrentState is kept between calls: each change of what it depends on must
// show at once (the world, the records, the world list).
TEST_F(LevelsSystemTest, CurrentStateFollowsTheWorldTheRecordsAndTheList)
{
    Build({{"A", 5, 0, {3}}, {"B", 5, 0, {4}}});
    StartAndPlay();
    const auto current = [this] { return Levels->CurrentState(); };
    ASSERT_NE(current(), nullptr);
    // Compares addresses: both calls must lead to the same record.
    EXPECT_EQ(current(), Levels->FindState("A"));
    Levels->DecreaseLevelPiecesCount(1);
    EXPECT_EQ(current()->CurrentLevelPiecesCount, 2) << "the record itself, not a copy";

    ASSERT_TRUE(Worlds->ChangeWorld("B"));
    ASSERT_TRUE(Driver.RunUntil([this] { return Worlds->CurrentWorldIndex() == 1; }, 5.0));
    EXPECT_EQ(current(), nullptr) << "B has no record before its first read";
    // This read is what creates the record; CurrentState alone would go on answering null.
    EXPECT_EQ(Levels->CurrentLevelIndex(), 0); // the first read adds B's record
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->WorldName, "B");

    game::LevelsSystem::SaveData record;
    // Holds A only, with one piece left. The count of 1 also marks this record for the last check.
    record.WorldsState = {{"A", 1, 0, 0}};
    Levels->Deserialize(record);
    EXPECT_EQ(current(), nullptr) << "the records were replaced: none for B";
    EXPECT_EQ(Levels->CurrentLevelIndex(), 0);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->WorldName, "B");

    std::vector<game::WorldData> swapped = Worlds->Worlds();
    // The current index stays 1 while the list under it changes, so only the new list can make A
    // the current world.
    std::swap(swapped[0], swapped[1]);
    Worlds->SetWorlds(std::move(swapped));
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->WorldName, "A") << "a new list: index 1 is A now";
    // The 1 comes from the record loaded above, which shows that swapping the list left the
    // records alone.
    EXPECT_EQ(current()->CurrentLevelPiecesCount, 1);
}

} // namespace
