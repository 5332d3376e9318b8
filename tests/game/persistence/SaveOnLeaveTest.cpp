// Nothing the player earned is lost when the game is left or killed: a
// reward still offered when the app is paused or quits is collected plainly
// into that save, and what changes between the regular saves (a purchase, a
// bonus, coins landing, a switch) reaches the file within moments.

#include "../ui/ScreensFixture.h"

#include "game/bonuses/DoubleProfitBonusController.h"
#include "game/persistence/SaveFileStore.h"
#include "platform/common/FilePreferences.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <functional>
#include <ostream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace
{

using game::SaveSystem;

class SaveOnLeaveTest : public screens_test::ScreensFixture
{
protected:
    nlohmann::json Saved() const { return nlohmann::json::parse(Save->LastSavedRecord()); }
    std::uint64_t SavedCoins() const { return Saved()["CoinsSystem"]["Coins"].get<std::uint64_t>(); }
};

struct LeaveCase
{
    const char* Name;
    bool Offline; // the offline-income panel is up, else the win screen
    bool Quit;    // the app quits, else it is paused
};
void PrintTo(const LeaveCase& c, std::ostream* out)
{
    *out << c.Name;
}

class LeaveWithARewardUpTest : public SaveOnLeaveTest, public testing::WithParamInterface<LeaveCase>
{
};

TEST_P(LeaveWithARewardUpTest, ThePlainRewardIsInTheSaveOnceAndThePanelIsGone)
{
    const LeaveCase& c = GetParam();
    std::uint64_t reward = 0;
    if (c.Offline)
    {
        AddOfflineIncome(600);
        Start();
        ASSERT_TRUE(Driver.RunUntil([&] { return OfflineShown(); }, 5.0));
        reward = 600;
    }
    else
    {
        StartAndPlay();
        SetLevels(5, 5);
        Win();
        ASSERT_TRUE(Win_->Shown());
        reward = Win_->LastReward();
    }
    const std::uint64_t before = Coins->Coins();

    if (c.Quit)
    {
        Engine.NotifyApplicationQuit();
    }
    else
    {
        Engine.NotifyApplicationPause(true);
    }
    EXPECT_EQ(Coins->Coins(), before + reward);
    EXPECT_EQ(SavedCoins(), before + reward) << "in the save written on leaving";
    EXPECT_FALSE(Win_->Shown());
    EXPECT_FALSE(OfflineShown());
    if (c.Offline)
    {
        EXPECT_EQ(Saved()["AFKIncome"]["LeaveTime"].get<std::int64_t>(), Platform.Clock().NowTicks())
            << "the next launch measures from this save";
    }

    // Back in the game: the level goes on, and nothing is paid a second time.
    Engine.NotifyApplicationPause(false);
    ASSERT_TRUE(Driver.RunUntil([&] { return LevelsStarted == (c.Offline ? 1 : 2); }, 10.0));
    Driver.Advance(3.0);
    Engine.NotifyApplicationPause(true);
    EXPECT_EQ(Coins->Coins(), before + reward);
    EXPECT_FALSE(Win_->Shown());
    EXPECT_FALSE(OfflineShown());
}

INSTANTIATE_TEST_SUITE_P(Screens, LeaveWithARewardUpTest,
                         testing::Values(LeaveCase{"WinPaused", false, false},
                                         LeaveCase{"WinQuit", false, true},
                                         LeaveCase{"OfflinePaused", true, false},
                                         LeaveCase{"OfflineQuit", true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each change between the regular saves asks for a save: it is written
// within RequestedSaveDelay of real time, once however many came together.
TEST_F(SaveOnLeaveTest, ChangesBetweenTheRegularSavesAreSavedWithinMomentsAndCoalesced)
{
    auto& profit = Main.CreateGameObject("DoubleProfit");
    profit.AddComponent<engine::ui::RectTransform>();
    profit.AddComponent<engine::ui::Button>();
    auto& profitPanel = profit.AddComponent<game::DoubleProfitBonusController>();
    StartAndPlay();
    Coins->SetCoins(1000);

    struct Case
    {
        const char* Name;
        std::function<void()> Change; // made twice, close together
        double Lands;                 // seconds until the change is in the services
        std::function<bool()> InTheFile;
    };
    const std::vector<Case> cases{
        {"purchase", [&] { Upgrades->TryUpgradeSpeed(); }, 0.0,
         [&] { return Saved()["UpgradeSystem"]["WorldUpgrades"][0]["Speed"] == 2; }},
        {"coins credited", [&] { CoinsHud.Panel->AddCoins(7); }, 1.5,
         [&] { return SavedCoins() == Coins->Coins(); }},
        {"bonus taken",
         [&]
         {
             profitPanel.Show();
             profitPanel.Button()->OnClick.Raise();
         },
         0.0, [&] { return SavedCoins() == Coins->Coins(); }},
        {"switches",
         [&, second = false]() mutable
         {
             second ? Menu->ToggleSounds() : Menu->ToggleMusic();
             second = true;
         },
         0.0,
         [&]
         {
             const platform::FilePreferences onDisk(Platform.DataFolder() / "preferences.json");
             return onDisk.GetInt(game::AudioSystem::MusicActiveID, -1) == 0 &&
                    onDisk.GetInt(game::AudioSystem::SoundsActiveID, -1) == 0;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const int saves = Save->SaveCount();
        c.Change();
        Driver.Frames(1);
        c.Change();
        Driver.Advance(c.Lands);
        EXPECT_EQ(Save->SaveCount(), saves) << "not at once";
        Driver.Advance(SaveSystem::RequestedSaveDelay + 0.05);
        EXPECT_EQ(Save->SaveCount(), saves + 1) << "one write for both";
        EXPECT_TRUE(c.InTheFile());
        Driver.Advance(2.0);
        EXPECT_EQ(Save->SaveCount(), saves + 1) << "nothing more to write";
    }
}

// The game is killed (SIGKILL, no quit, no pause) 3 s after a purchase in a
// child process, its frames paced at real time; the save it leaves holds the
// purchase.
TEST_F(SaveOnLeaveTest, KilledThreeSecondsAfterAPurchaseTheSaveHoldsIt)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        StartAndPlay();
        Coins->SetCoins(100);
        if (!Upgrades->TryUpgradeWorkers())
        {
            _exit(3);
        }
        // 3 s on both clocks: the wall's (for a writer that saves beside the
        // game) and the game's own, however slow the machine.
        const auto purchase = std::chrono::steady_clock::now();
        for (int frame = 0;
             frame < 180 || std::chrono::steady_clock::now() - purchase < std::chrono::seconds(3); ++frame)
        {
            Driver.Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(16'667));
        }
        std::raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << WEXITSTATUS(status);

    const std::optional<std::string> json = game::SaveFileStore::FromPlatform().ReadJson();
    ASSERT_TRUE(json.has_value()) << "no save was written";
    const auto saved = nlohmann::json::parse(*json);
    EXPECT_EQ(saved["UpgradeSystem"]["WorldUpgrades"][0]["Workers"], 1) << *json;
    EXPECT_EQ(saved["CoinsSystem"]["Coins"], 90) << "paid for";
}

} // namespace
