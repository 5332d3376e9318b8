/*
 * Follows the game from waking the scene to a started level, then through winning, saving, pausing
 * and replacing a level. Each test calls Build, may write a save file, and then wakes the scene,
 * since the save is read at that moment. Waking loads the current world's scene, a building flies
 * in, and LevelStarted comes only after that. The fixture counts started and passed levels, and
 * most checks compare those counts with the save count or the standing building.
 */
#include "FlowFixture.h"

#include "../economy/EconomyFixture.h"
#include "game/economy/AFKIncome.h"
#include "game/economy/AFKIncomeUI.h"
#include "game/economy/UpgradeSystem.h"

#include <nlohmann/json.hpp>

namespace
{

using flowtest::FlowFixture;

TEST_F(FlowFixture, StartUpLoadsTheWorldSceneBeforeAnyLevelAndRaisesNothingUntilThen)
{
    // World A with a levels count of 5, an open cost of 0 and one building of three pieces.
    Build({{"A", 5, 0, {3}}});
    Start();

    EXPECT_EQ(Engine.GetTime().TargetFrameRate(), game::GameController::TargetFrameRate);
    EXPECT_TRUE(Loader->SplashShown());
    EXPECT_FLOAT_EQ(Splash->Alpha(), 1.0f) << "instant: opaque at once";
    EXPECT_TRUE(Splash->BlocksRaycasts());
    // The name is set as soon as the load is requested; IsLoaded below is still false at this
    // point.
    ASSERT_TRUE(Loader->LastLoadedScene().has_value());
    EXPECT_EQ(*Loader->LastLoadedScene(), "A");
    EXPECT_FALSE(Engine.Scenes().IsLoaded("A"));

    EXPECT_EQ(Levels->CurrentLevelInstance(), nullptr);
    EXPECT_EQ(LevelsStarted, 0);

    Driver.Frames(1); // the scene load completes; PlayLevel waits a frame first
    EXPECT_TRUE(Engine.Scenes().IsLoaded("A"));
    EXPECT_EQ(Levels->CurrentLevelInstance(), nullptr);
    EXPECT_FALSE(Splash->BlocksRaycasts()) << "taps pass while the splash fades out";

    // This second frame creates the building, at the start of its flight.
    Driver.Frames(1);
    game::DestroyedObject* building = Levels->CurrentLevelInstance();
    ASSERT_NE(building, nullptr);
    EXPECT_FLOAT_EQ(building->GetTransform().Position().x, game::LevelsSystem::FlyInStartX);
    EXPECT_EQ(LevelsStarted, 0) << "the building is still flying in";

    // The extra 0.1 s carries the run past the end of the flight instead of stopping right on it.
    Driver.Advance(game::LevelsSystem::FlyInDuration + 0.1);
    EXPECT_EQ(LevelsStarted, 1);
    EXPECT_FLOAT_EQ(building->GetTransform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(building->GetTransform().Position().z, 2.0f);
    EXPECT_FALSE(Loader->SplashShown()) << "the fade-out has ended";
    EXPECT_FLOAT_EQ(Splash->Alpha(), 0.0f);
}

TEST_F(FlowFixture, SavedRecordsReachTheServicesBeforeTheirOwnCreationAndPickTheWorld)
{
    Build({{"A", 5, 0, {3}}, {"B", 5, 0, {3}}, {"C", 5, 0, {3}}});
    // World 0 was current when saved, world 2 the last opened.
    WriteSave(R"({"LevelsSystem":{"WorldsState":[{"WorldName":"C","CurrentLevelPiecesCount":0,)"
              R"("CurrentLevelIndex":0,"PrevCycle":4}],"TotalLevelsPassed":9},)"
              R"("CoinsSystem":{"Coins":77},"WorldsController":{"OpenWorldsCount":2}})");
    StartAndPlay();

    EXPECT_EQ(game::SaveSystem::Instance(), Save) << "registered by the lookup";
    // The saved OpenWorldsCount of 2 is used as an index, so the third world, C, becomes current.
    EXPECT_EQ(Worlds->CurrentWorldIndex(), 2);
    EXPECT_EQ(Worlds->LastOpenWorldIndex(), 2);
    EXPECT_EQ(*Loader->LastLoadedScene(), "C");
    EXPECT_EQ(Levels->TotalLevelsPassed(), 9);
    // PrevCycle 4 + index 0 + 1 = 5. It is counted for the world alone and is independent of the
    // total of 9 passed levels.
    EXPECT_EQ(Levels->TotalLevelNumber(), 5);
    EXPECT_EQ(Coins->Coins(), 77u);
}

TEST_F(FlowFixture, WinLevelSavesTheAdvancedIndexBeforeLevelPassed)
{
    Build({{"A", 5, 0, {3, 4}}});
    StartAndPlay();

    // Neither value can really be -1, so the checks also fail if the event is never raised.
    int indexSeen = -1;
    int savesSeen = -1;
    nlohmann::json saved;
    // Looks at the state from inside the event, because the order of saving and notifying could
    // not be told apart afterwards.
    Controller->LevelPassed.Subscribe(
        [&]
        {
            indexSeen = Levels->CurrentLevelIndex();
            savesSeen = Save->SaveCount();
            saved = nlohmann::json::parse(Save->LastSavedRecord());
        });
    // Advances the index, saves and raises LevelPassed within this call; no frame is run before
    // the checks.
    Controller->WinLevel();

    EXPECT_EQ(indexSeen, 1);
    EXPECT_EQ(savesSeen, 1);
    EXPECT_EQ(saved["LevelsSystem"]["WorldsState"][0]["CurrentLevelIndex"], 1);
    EXPECT_EQ(saved["LevelsSystem"]["TotalLevelsPassed"], 1);
    EXPECT_EQ(Levels->TotalLevelNumber(), 2);
    EXPECT_NE(Levels->CurrentLevelInstance(), nullptr) << "the won building stands until the next level";
}

TEST_F(FlowFixture, SaveRecordHasTheKeysInOrder)
{
    Build({{"A", 5, 0, {3}}});
    StartAndPlay();
    Save->SaveGame();
    // The ordered type is needed here: plain nlohmann::json sorts its keys and would hide the
    // order in the record.
    const auto record = nlohmann::ordered_json::parse(Save->LastSavedRecord());
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.items())
    {
        keys.push_back(key);
    }
    // The upgrade, offline income and rating keys are present although this scene was built
    // without those services.
    EXPECT_EQ(keys, (std::vector<std::string>{"Time", "LevelsSystem", "CoinsSystem", "UpgradeSystem",
                                              "AFKIncome", "WorldsController", "RateUs"}));
    EXPECT_EQ(record["Time"], Platform.Clock().NowTicks());
    EXPECT_EQ(Save->LastSavedRecord().find(' '), std::string::npos) << "compact";
}

TEST_F(FlowFixture, PausingSavesAndResumingDoesNot)
{
    Build({{"A", 5, 0, {3}}});
    StartAndPlay();
    Engine.NotifyApplicationPause(true);
    // Starting and playing has not saved anything, so the pause makes the first save and quitting
    // the second.
    EXPECT_EQ(Save->SaveCount(), 1);
    Engine.NotifyApplicationPause(false);
    EXPECT_EQ(Save->SaveCount(), 1);
    Engine.NotifyApplicationQuit();
    EXPECT_EQ(Save->SaveCount(), 2);
}

TEST_F(FlowFixture, LevelStartsOnlyAfterTheOfflineIncomeIsCollected)
{
    Build({{"A", 5, 0, {3}}});
    auto& upgrades = Main.CreateGameObject("UpgradeSystem").AddComponent<game::UpgradeSystem>();
    game::WorldUpgradeData tables{"A", {}, {}, {}};
    // Five entries make the saved step 4 below the last valid index of each table.
    for (int i = 0; i < 5; ++i)
    {
        game::UpgradeSpeedStep speed;
        speed.Price = 10;
        speed.Speed = 1.0f;
        tables.SpeedLevels.push_back(speed);
        tables.WorkersLevels.push_back(game::UpgradeStep{10});
        tables.StrengthLevels.push_back(game::UpgradeStep{10});
    }
    upgrades.SetData(game::UpgradeData({tables}));
    auto& income = Main.CreateGameObject("AFKIncome").AddComponent<game::AFKIncome>();
    const auto hud = economy_test::BuildCoinsPanel(Main);
    auto& ui = *economy_test::BuildAFKPanel(Main, *hud.Panel).Panel;
    engine::GameObject& panel = ui.GetGameObject();
    income.SetUI(&ui);
    // The clock counts in ticks, so 600 seconds are converted before the subtraction.
    const std::int64_t tenMinutesAgo = Platform.Clock().NowTicks() - 600 * platform::TicksPerSecond;
    WriteSave(R"({"UpgradeSystem":{"WorldUpgrades":[{"WorldName":"A","Speed":0,"Workers":4,)"
              R"("Strength":4}]},"AFKIncome":{"LeaveTime":)" +
              std::to_string(tenMinutesAgo) + "}}");
    Start();

    // Long enough for the flight to end, which leaves the uncollected income as the only thing
    // holding the level back.
    Driver.Advance(3.0);
    EXPECT_NE(Levels->CurrentLevelInstance(), nullptr) << "the building has flown in";
    EXPECT_TRUE(panel.ActiveSelf()) << "the offline income is offered";
    EXPECT_EQ(LevelsStarted, 0);
    Controller->PlayLevel(); // a level that replaces this one waits for the same collection
    Driver.Advance(3.0);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(LevelsStarted, 0);

    ui.Collect();
    Driver.Frames(2);
    // Two levels were waiting by now, the first and its replacement, yet only one start is
    // counted.
    EXPECT_EQ(LevelsStarted, 1);
    Driver.Advance(2.0); // the coin counter credits 1.5 s later
    EXPECT_GT(Coins->Coins(), 0u);
}

// However a level is started while another is still being set up (a second
// PlayLevel, a change of world during the fly-in), the newer one replaces the
// older: one LevelStarted, one standing building.
class LevelReplaceTest : public FlowFixture, public testing::WithParamInterface<bool>
{
protected:
    // Counts buildings among the roots of every loaded scene, since a leftover one need not stand
    // in the current world's scene. A building already marked for destruction is left out, as it
    // may still be listed for a while.
    int StandingBuildings()
    {
        int standing = 0;
        Engine.Scenes().ForEachLoaded(
            [&](const engine::Scene& scene)
            {
                for (const auto& root : scene.Roots())
                {
                    standing +=
                        root->GetComponent<game::DestroyedObject>() != nullptr && !root->IsBeingDestroyed()
                            ? 1
                            : 0;
                }
            });
        return standing;
    }
};

TEST_P(LevelReplaceTest, ALevelStartedDuringAnotherReplacesIt)
{
    Build({{"A", 5, 0, {3}}, {"B", 5, 0, {4}}});
    StartAndPlay();
    // Fixes the starting count, so that the 2 expected below means exactly one more start.
    ASSERT_EQ(LevelsStarted, 1);

    Controller->PlayLevel(); // as the win screen does after a collect
    Driver.Advance(0.5);     // the building is flying in
    // The parameter picks what interrupts the flight: true changes the world, false calls
    // PlayLevel again.
    if (GetParam())
    {
        ASSERT_TRUE(Worlds->ChangeWorld("B"));
    }
    else
    {
        Controller->PlayLevel();
    }
    // Gives the replaced level time to start too if it had not been cancelled.
    Driver.Advance(5.0);

    EXPECT_EQ(LevelsStarted, 2) << "the replaced level never starts";
    EXPECT_EQ(StandingBuildings(), 1);
}

// The name function gives each case a readable name in place of an index. GoogleTest requires
// these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Paths, LevelReplaceTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "ChangeOfWorld" : "PlayLevelAgain"; });

} // namespace
