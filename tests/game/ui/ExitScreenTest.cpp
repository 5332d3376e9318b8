/*
 * Drives the exit dialog: the back key opens it, taps at canvas positions press its buttons, and
 * the outcome is read from the game's services and the headless platform. Clearing progress takes
 * two steps, a first press that arms the button and a second that clears. The new game's level
 * starts some frames later, so the clearing tests note LevelsStarted before the second press and
 * run until it grows. State such as the open world is restored before StartAndPlay, so that the
 * game starts from it.
 */
#include "ScreensFixture.h"

#include "engine/core/Engine.h"
#include "game/analytics/AnalyticSystem.h"

namespace
{

using game::ExitScreen;

class ExitScreenTest : public screens_test::ScreensFixture
{
protected:
    void Back()
    {
        Input.Feed(platform::InputEvent{platform::InputEventType::BackKeyDown});
        Driver.Frames(1);
    }
};

TEST_F(ExitScreenTest, CancelExitAndAWinClosingTheDialog)
{
    StartAndPlay();
    Back();
    Tap(CancelAt);
    EXPECT_FALSE(ExitContent->ActiveSelf());
    Back();
    Win();
    EXPECT_FALSE(ExitContent->ActiveSelf()) << "a won level closes the dialog";
    // The win popup has to be collected first: with it up, the back key would close the popup
    // instead of opening the dialog.
    Tap(CollectAt);
    Back();
    Tap(ExitAt);
    EXPECT_EQ(Platform.App().QuitCalls(), 1);
}

TEST_F(ExitScreenTest, TheDialogsBackActionGoesWithIt)
{
    StartAndPlay();
    // One of the two actions belongs to the dialog. Once its object is destroyed and a frame has
    // run, the count drops from 2 to 1.
    EXPECT_EQ(Mapping->Count(), 2);
    Engine.Destroy(Exit->GetGameObject());
    Driver.Frames(1);
    EXPECT_EQ(Mapping->Count(), 1);
    Back(); // nothing left to run but the do-nothing action
}

TEST_F(ExitScreenTest, ClearProgressAsksFirstThenStartsOverKeepingTheSwitches)
{
    // A player in the second world with coins, upgrades and a rate-us answer.
    Worlds->Deserialize({{}, 1});
    // Any status other than -1 will do here, since -1 is what clearing must bring back.
    RateUs->Deserialize({{}, 0});
    // Puts a save file in place so that its removal can be seen; the check below only asks whether
    // the file exists.
    Platform.Files().WriteText("crumbleworks", "saved");
    StartAndPlay();
    Coins->SetCoins(5000);
    ASSERT_TRUE(Upgrades->TryUpgradeWorkers());
    Audio->SetMusicActive(false);
    WinAndCollect();
    // The upgrade and the collected reward have changed the balance, so it is set to a known
    // number again for the "nothing cleared yet" check.
    Coins->SetCoins(5000);
    Back();

    Tap(ClearAt);
    EXPECT_TRUE(ClearPrompt->ActiveSelf()) << "asks for a second tap";
    EXPECT_EQ(Coins->Coins(), 5000u) << "nothing cleared yet";
    // Just past the time limit. The next tap on Clear must then ask again instead of clearing.
    Driver.Advance(ExitScreen::ConfirmSeconds + 0.1);
    EXPECT_FALSE(ClearPrompt->ActiveSelf()) << "the question lapses";
    Tap(ClearAt);
    Tap(CancelAt); // closing the dialog withdraws it
    Back();
    EXPECT_FALSE(ClearPrompt->ActiveSelf());
    // After the dialog was closed and reopened this counts as a first tap, so it only arms the
    // button; the tap after it clears.
    Tap(ClearAt);
    EXPECT_TRUE(Exit->ClearArmed());

    const int started = LevelsStarted;
    Tap(ClearAt);
    EXPECT_FALSE(ExitContent->ActiveSelf());
    EXPECT_FALSE(Platform.Files().Exists("crumbleworks")) << "the save file is gone";
    EXPECT_EQ(Coins->Coins(), 0u);
    EXPECT_EQ(Worlds->LastOpenWorldIndex(), 0);
    EXPECT_EQ(RateUs->Status(), -1);
    ASSERT_TRUE(Driver.RunUntil([&] { return LevelsStarted > started; }, 10.0));
    EXPECT_EQ(Worlds->CurrentData().Name, "A");
    EXPECT_EQ(Engine.Scenes().Find("B"), nullptr) << "the first world's scene replaced the second's";
    EXPECT_EQ(Levels->TotalLevelNumber(), 1);
    EXPECT_EQ(Upgrades->WorkersLevel(), 1);
    EXPECT_FALSE(Audio->MusicActive()) << "the switches stay";
    // The default of -1 tells a stored 0 (music off) from a key that clearing has removed.
    EXPECT_EQ(Platform.Preferences().GetInt(game::AudioSystem::MusicActiveID, -1), 0);
    EXPECT_EQ(Fill->FillAmount(), 0.0f);
}

TEST_F(ExitScreenTest, ClearProgressInTheFirstWorldReplacesTheLevelInPlace)
{
    StartAndPlay();
    // Two wins take the level number past 1, so the 1 expected after clearing can't be left over
    // from the old game.
    WinAndCollect();
    WinAndCollect();
    // A handle, not the address: the fresh building may reuse the old one's memory.
    const engine::Ref<game::DestroyedObject> before(Levels->CurrentLevelInstance());
    ASSERT_NE(before.Get(), nullptr);
    Back();
    Tap(ClearAt);
    const int started = LevelsStarted;
    Tap(ClearAt);
    ASSERT_TRUE(Driver.RunUntil([&] { return LevelsStarted > started; }, 10.0));
    EXPECT_EQ(Levels->TotalLevelNumber(), 1);
    EXPECT_EQ(before.Get(), nullptr) << "the old building went";
    EXPECT_NE(Levels->CurrentLevelInstance(), nullptr) << "a fresh building";
    EXPECT_EQ(LevelsStarted, started + 1) << "one level start";
}

// Cleared from the second world with the win screen, the map, the settings
// and the rate-us prompt up: every screen closes and stays closed, the old
// reward never reaches the new game, one level starts, and no level is
// reported for the cleared game.
TEST_F(ExitScreenTest, ClearingProgressClosesEveryScreenAndSendsNoLevelOfTheOldGame)
{
    Main.CreateGameObject("Analytics").AddComponent<game::AnalyticSystem>();
    Worlds->Deserialize({{}, 1});
    StartAndPlay();
    SetLevels(5, 5);
    Win();
    ASSERT_TRUE(Win_->Shown());
    Map->Show();
    Menu->Show(true);
    RateUs->Show();
    Driver.Frames(2);
    // Events up to here belong to the old game and may rightly include its levels; the loop below
    // looks only at those sent afterwards.
    const std::size_t eventsBefore = Platform.Analytics().Events().size();

    // The dialog is driven by direct calls here, not by taps: the first Clear arms it and the
    // second clears.
    Exit->Toggle();
    Exit->Clear();
    const int started = LevelsStarted;
    Exit->Clear();
    EXPECT_FALSE(Win_->Shown());
    EXPECT_FALSE(Shade->RaycastTarget()) << "taps reach the new game";
    EXPECT_FALSE(Menu->Shown());
    EXPECT_FALSE(RateUs->Shown());
    Tap(CollectAt); // where the old reward's button was
    ASSERT_TRUE(Driver.RunUntil([&] { return LevelsStarted > started; }, 10.0));
    // Gives a late reward, a screen still closing or a second level start time to show up before
    // the checks.
    Driver.Advance(5.0);

    EXPECT_FALSE(Map->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Win_->Shown());
    EXPECT_EQ(Coins->Coins(), 0u) << "the old reward was not credited";
    EXPECT_EQ(LevelsStarted, started + 1) << "one level, no second one from the old win";
    const auto& events = Platform.Analytics().Events();
    for (std::size_t i = eventsBefore; i < events.size(); ++i)
    {
        EXPECT_NE(events[i].Name, "level_finish") << "the cleared game's level is not reported: "
                                                  << std::get<std::string>(events[i].Parameters[0].Value);
    }
    ASSERT_GT(events.size(), eventsBefore);
    EXPECT_EQ(events.back().Name, "level_start");
    EXPECT_EQ(std::get<std::string>(events.back().Parameters[0].Value), "[1]A_ABuilding0");
}

} // namespace
