#include "EconomyFixture.h"

#include "game/core/Platform.h"
#include "game/economy/AFKIncome.h"
#include "game/economy/AFKIncomeUI.h"
#include "game/economy/CollectX3Button.h"
#include "game/ui/CoinsPanel.h"
#include "platform/headless/HeadlessPlatform.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace
{

using platform::TicksPerMinute;
using platform::TicksPerSecond;

// The main scene with the offline-income panel (inactive), its triple-collect
// button and the coin counter.
class AFKIncomeTest : public economy_test::EconomyFixture
{
protected:
    AFKIncomeTest()
    {
        game::SetPlatform(Platform.Services());
        auto& scene = MainScene();
        Afk = &scene.CreateGameObject("AFKIncome").AddComponent<game::AFKIncome>();
        Hud = economy_test::BuildCoinsPanel(scene);
        Ui = economy_test::BuildAFKPanel(scene, *Hud.Panel);
        Panel = Ui.Panel;
        X3 = Ui.X3;
        Afk->SetUI(Panel);
        Afk->SetEnabled(false); // other-world income is tested on its own
        FinishScene();
        Driver.Frames(1);
    }
    ~AFKIncomeTest() override { game::SetPlatform({}); }

    // A save written `ago` ticks before now.
    void LeftAgo(std::int64_t ago) { Afk->Deserialize({Platform.Clock().NowTicks() - ago}); }

    // Starts the offline-income routine as the level routine would.
    engine::RoutineHandle StartCheck() { return Afk->StartRoutine(Afk->CheckAFKIncome()); }
    bool Running(engine::RoutineHandle routine) { return Engine.Routines().IsRunning(routine); }
    bool PanelShown() const { return Panel->GetGameObject().ActiveSelf(); }

    platform::HeadlessPlatform Platform;
    engine::HeadlessDriver Driver{Engine};
    game::AFKIncome* Afk = nullptr;
    economy_test::CoinsPanelWidgets Hud;
    economy_test::AFKPanelWidgets Ui;
    game::AFKIncomeUI* Panel = nullptr;
    game::CollectX3Button* X3 = nullptr;
};

TEST_F(AFKIncomeTest, TenMinutesAtWorkersFiveStrengthOnePaysSixHundred)
{
    SetLevels(5, 1);
    LeftAgo(10 * TicksPerMinute);
    const auto check = StartCheck();
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Panel->Income(), 600u);
    EXPECT_EQ(Ui.Money->GetText(), "600 <sprite=0>");
    EXPECT_EQ(X3->Reward(), 1800u);
    EXPECT_EQ(Ui.X3Text->GetText(), "1.8k");

    Driver.Advance(1.0);
    EXPECT_TRUE(Running(check)); // the level start waits for the player

    Ui.Close->OnClick.Raise(); // plain: the income once, 1.5 s later
    EXPECT_FALSE(PanelShown());
    Driver.Frames(1);
    EXPECT_FALSE(Running(check));
    EXPECT_EQ(Coins->Coins(), 0u);
    Driver.Advance(2.0);
    EXPECT_EQ(Coins->Coins(), 600u);
}

TEST_F(AFKIncomeTest, TripleCollectCreditsExactlyThreeTimesAndCloses)
{
    SetLevels(5, 1);
    LeftAgo(10 * TicksPerMinute);
    const auto check = StartCheck();
    Driver.Frames(1); // the button starts and takes its clicks
    Ui.X3Button->OnClick.Raise();
    EXPECT_FALSE(PanelShown());
    Driver.Advance(3.0);
    EXPECT_FALSE(Running(check));
    EXPECT_EQ(Coins->Coins(), 1800u);
}

// Eight hours away pays what 15 minutes pay; the panel says so, with the time away.
TEST_F(AFKIncomeTest, PanelShowsTheTimeAwayAndTheCap)
{
    SetLevels(5, 1);
    LeftAgo(8 * 60 * TicksPerMinute + 5 * TicksPerMinute);
    const auto check = StartCheck();
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(Running(check));
    EXPECT_EQ(Panel->Income(), 900u);
    EXPECT_EQ(Ui.Away->GetText(), "Away for 8 h 5 min (pays up to 15 min)");
}

TEST(AFKIncomeAwayTextTest, SecondsMinutesHoursDays)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        {1, "1 s"},    {59, "59 s"},        {60, "1 min"},  {3599, "59 min"},
        {3600, "1 h"}, {7500, "2 h 5 min"}, {86400, "1 d"}, {3 * 86400 + 4 * 3600 + 59, "3 d 4 h"}};
    for (const auto& [seconds, text] : cases)
    {
        EXPECT_EQ(game::AFKIncomeUI::AwayText(seconds), text) << seconds;
    }
}

struct IncomeCase
{
    const char* Name;
    std::int32_t Workers, Strength;
    int LastOpen;
    std::int64_t Away; // ticks between the save and this launch
    std::uint64_t Income;
};

class AFKIncomeCaseTest : public AFKIncomeTest, public ::testing::WithParamInterface<IncomeCase>
{
};

TEST_P(AFKIncomeCaseTest, OffersTheIncomeOfTheFirstCheck)
{
    const IncomeCase& c = GetParam();
    OpenNextWorlds(c.LastOpen); // the current world stays "A"
    SetLevels(c.Workers, c.Strength);
    LeftAgo(c.Away);
    const std::int64_t login = Platform.Clock().NowTicks();
    const auto check = StartCheck();
    EXPECT_EQ(PanelShown(), c.Income != 0);
    EXPECT_EQ(c.Income != 0, Running(check)); // nothing offered: the level goes on
    if (c.Income != 0)
    {
        EXPECT_EQ(Panel->Income(), c.Income);
    }
    if (c.Away <= -TicksPerSecond || c.Away >= TicksPerSecond)
    {
        EXPECT_EQ(Afk->LeaveTime(), login); // this launch cannot pay again
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AFKIncomeCaseTest,
    ::testing::Values(
        IncomeCase{"ten_minutes", 5, 1, 0, 10 * TicksPerMinute, 600},
        IncomeCase{"two_hours_capped_at_900_s", 5, 1, 0, 120 * TicksPerMinute, 900},
        IncomeCase{"rate_0_8_truncates_to_0", 2, 2, 0, 120 * TicksPerMinute, 0},
        IncomeCase{"last_open_world_sets_the_scale", 5, 2, 2, 10 * TicksPerSecond, 2 * 10 * 100},
        IncomeCase{"under_a_second", 5, 5, 0, TicksPerSecond - 1, 0},
        IncomeCase{"clock_set_back_a_minute_pays_nothing", 5, 5, 0, -TicksPerMinute, 0},
        IncomeCase{"clock_set_back_two_days_pays_nothing", 5, 5, 0, -2 * platform::TicksPerDay, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AFKIncomeTest, NoSaveFileOffersNothing)
{
    SetLevels(10, 10);
    const auto check = StartCheck();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Running(check));
}

TEST_F(AFKIncomeTest, OnlyTheFirstLevelStartOfALaunchCanPay)
{
    SetLevels(5, 1);
    LeftAgo(10 * TicksPerMinute);
    StartCheck();
    Panel->Collect();
    Driver.Advance(2.0);
    Platform.Clock().AdvanceTicks(30 * TicksPerMinute); // a long level
    const auto second = StartCheck();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Running(second));
    EXPECT_EQ(Coins->Coins(), 600u);
}

TEST_F(AFKIncomeTest, SaveRecordHoldsTheMomentOfWriting)
{
    LeftAgo(5 * TicksPerMinute);
    Platform.Clock().AdvanceTicks(TicksPerMinute);
    const nlohmann::json json = Afk->Serialize();
    EXPECT_EQ(json, nlohmann::json({{"LeaveTime", Platform.Clock().NowTicks()}}));
    EXPECT_EQ(nlohmann::json::parse("{}").get<game::AFKIncome::SaveData>().LeaveTime, 0);
}

// Other-world income, with the frame update running.
class AFKIncomeOtherWorldTest : public AFKIncomeTest
{
protected:
    AFKIncomeOtherWorldTest() { Afk->SetEnabled(true); }
};

TEST_F(AFKIncomeOtherWorldTest, PerSecondRates)
{
    Upgrades->Deserialize({{{"A", 0, 0, 0}, {"C", 0, 4, 3}, {"Gone", 0, 49, 49}}});
    EXPECT_EQ(Afk->GetIncome("A"), 5u);     // 0.2 raised to the floor of 5
    EXPECT_EQ(Afk->GetIncome("C"), 400u);   // 5 x 0.2 x 4 x 100
    EXPECT_EQ(Afk->GetIncome("Gone"), 50u); // not listed: position -1, factor 0.1
    EXPECT_EQ(Afk->GetIncome("Never"), 0u);
    EXPECT_EQ(game::WorldIncomePerSecond(9, 9, -1), 5u); // 2, raised to 5

    // C's tables have 5 steps: a saved step 9 counts as step 4.
    Upgrades->Deserialize({{{"C", 0, 9, 0}}});
    EXPECT_EQ(Afk->GetIncome("C"), 100u);
}

TEST_F(AFKIncomeOtherWorldTest, PaysEverySecondForTheWorldsNotBeingPlayed)
{
    Upgrades->Deserialize({{{"A", 0, 9, 9}, {"B", 0, 0, 0}}});
    std::vector<std::uint64_t> balances;
    Coins->CoinsCountChanged.Subscribe([&](std::uint64_t value) { balances.push_back(value); });
    Driver.Frames(1); // the first payment is due at once
    EXPECT_EQ(balances, (std::vector<std::uint64_t>{5}));
    Driver.Advance(3.1); // one second of game time each, on the frame grid
    EXPECT_EQ(balances, (std::vector<std::uint64_t>{5, 10, 15, 20}));
}

} // namespace

// Time in the background, after the launch's own check: back after more
// than a minute, the panel offers that time at the launch's formula and cap.
// (Only an enabled component hears of the pause: enabled here.)
struct PauseCase
{
    const char* Name;
    std::int64_t Away; // ticks between going to the background and coming back
    std::uint64_t Income;
};

class AFKIncomePauseTest : public AFKIncomeTest, public ::testing::WithParamInterface<PauseCase>
{
};

TEST_P(AFKIncomePauseTest, ReturnFromTheBackgroundOffersTheTimeAway)
{
    const PauseCase& c = GetParam();
    SetLevels(5, 1);
    Afk->SetEnabled(true);
    Platform.Clock().SetTicks(1000 * TicksPerMinute);
    LeftAgo(0); // a launch right after the save: nothing owed
    const auto check = StartCheck();
    ASSERT_FALSE(Running(check));

    Engine.NotifyApplicationPause(true);
    Platform.Clock().AdvanceTicks(c.Away);
    Engine.NotifyApplicationPause(false);
    EXPECT_EQ(PanelShown(), c.Income != 0);
    if (c.Income != 0)
    {
        EXPECT_EQ(Panel->Income(), c.Income);
        Ui.Close->OnClick.Raise();
        Driver.Advance(2.0);
        EXPECT_EQ(Coins->Coins(), c.Income);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AFKIncomePauseTest,
                         ::testing::Values(PauseCase{"one_minute_pays_nothing", TicksPerMinute, 0},
                                           PauseCase{"three_minutes", 3 * TicksPerMinute, 180},
                                           PauseCase{"two_hours_capped_at_900_s", 120 * TicksPerMinute, 900},
                                           PauseCase{"clock_set_back_pays_nothing", -10 * TicksPerMinute, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AFKIncomeTest, BackgroundBeforeTheLaunchCheckIsPaidOnceByTheCheck)
{
    Afk->SetEnabled(true);
    SetLevels(5, 1);
    LeftAgo(2 * TicksPerMinute);
    Engine.NotifyApplicationPause(true);
    Platform.Clock().AdvanceTicks(3 * TicksPerMinute);
    Engine.NotifyApplicationPause(false);
    EXPECT_FALSE(PanelShown()); // the launch's check is still to come
    StartCheck();
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Panel->Income(), 300u); // save to now, once
}

TEST_F(AFKIncomeTest, ReturnWhileTheLaunchOfferIsUpKeepsThatOffer)
{
    Afk->SetEnabled(true);
    SetLevels(5, 1);
    LeftAgo(10 * TicksPerMinute);
    StartCheck();
    ASSERT_TRUE(PanelShown());
    Engine.NotifyApplicationPause(true);
    Platform.Clock().AdvanceTicks(5 * TicksPerMinute);
    Engine.NotifyApplicationPause(false);
    EXPECT_EQ(Panel->Income(), 600u);
}
