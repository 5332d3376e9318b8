/*
 * Checks that coins given to the counter reach the balance exactly once, whether time simply runs
 * on, the app is left or the counter is destroyed. AddCoins shows a label at once and keeps the
 * amount pending; the credit reaches the coins system later, and the counter's text follows the
 * balance. The first fixture records every balance change, so the tests see the number and order
 * of credits and not just the sum. The second one listens for the coin sound and watches the icon.
 */
#include "../economy/EconomyFixture.h"
#include "HudFixture.h"

#include "engine/object/Transform.h"
#include "game/core/Platform.h"
#include "game/persistence/SaveSystem.h"
#include "game/ui/CoinsPanel.h"
#include "platform/headless/HeadlessPlatform.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace
{

class CoinsPanelTest : public economy_test::EconomyFixture
{
protected:
    CoinsPanelTest()
    {
        // Comes first so that the platform services are in place before any component is created.
        game::SetPlatform(Platform.Services());
        // Before the counter in scene order: its leaving save runs first.
        Save = &MainScene().CreateGameObject("SaveSystem").AddComponent<game::SaveSystem>();
        W = economy_test::BuildCoinsPanel(MainScene());
        Coins->SetCoins(1500);
        FinishScene();
        Driver.Frames(1);
        // Subscribed last: the starting 1500 is not recorded, and Balances holds only the changes
        // a test causes.
        Coins->CoinsCountChanged.Subscribe([this](std::uint64_t value) { Balances.push_back(value); });
    }

    // The body runs before the members are destroyed, so the global services are cleared while
    // Platform still exists.
    ~CoinsPanelTest() override { game::SetPlatform({}); }

    engine::GameObject& Label() { return W.Added->GetGameObject(); }
    // Reads the last record the save service wrote, so a save must have been made before this is
    // called.
    std::uint64_t SavedCoins() const
    {
        return nlohmann::json::parse(Save->LastSavedRecord())["CoinsSystem"]["Coins"].get<std::uint64_t>();
    }

    platform::HeadlessPlatform Platform;
    engine::HeadlessDriver Driver{Engine};
    game::SaveSystem* Save = nullptr;
    economy_test::CoinsPanelWidgets W;
    std::vector<std::uint64_t> Balances;
};

TEST_F(CoinsPanelTest, CounterFollowsTheBalance)
{
    EXPECT_EQ(W.Text->GetText(), "1.5k");
    // Cut, not rounded: 999,999,999 is just under one billion and must not show as a full one.
    Coins->SetCoins(999999999);
    EXPECT_EQ(W.Text->GetText(), "0.99b");
}

TEST_F(CoinsPanelTest, AddCoinsShowsAtOnceAndCreditsOneAndAHalfSecondsLaterInRealTime)
{
    Engine.GetTime().SetTimeScale(0.0f); // real time: a paused game still credits
    W.Panel->AddCoins(2500);
    EXPECT_EQ(W.Added->GetText(), "+2.5k");
    EXPECT_TRUE(W.Burst->IsPlaying());
    EXPECT_TRUE(Label().ActiveSelf());
    EXPECT_EQ(Label().GetTransform().LocalScale(), glm::vec3(1.0f));

    // 1.4 seconds is just short of the delay and 1.6 just past it, so the credit has to land in
    // between.
    Driver.Advance(1.4);
    EXPECT_EQ(Coins->Coins(), 1500u);
    EXPECT_EQ(W.Text->GetText(), "1.5k");
    Driver.Advance(0.2);
    EXPECT_EQ(Coins->Coins(), 4000u);
    EXPECT_EQ(W.Text->GetText(), "4k");
    Driver.Advance(0.2);
    // After 1.8 seconds in all, the label has shrunk away and ended at (-50, 0), away from its
    // rest position of (120, 40).
    EXPECT_NEAR(Label().GetTransform().LocalScale().x, 0.0f, 1e-4f);
    const glm::vec2 gone = W.AddedRect->AnchoredPosition();
    EXPECT_NEAR(gone.x, -50.0f, 1e-3f);
    EXPECT_NEAR(gone.y, 0.0f, 1e-3f);
}

TEST_F(CoinsPanelTest, EachCallCreditsItsOwnAmountExactlyOnce)
{
    W.Panel->AddCoins(100);
    Driver.Advance(1.2); // the label is on its way out
    W.Panel->AddCoins(20);
    EXPECT_EQ(W.AddedRect->AnchoredPosition(), glm::vec2(120.0f, 40.0f)); // back at rest
    EXPECT_EQ(Label().GetTransform().LocalScale(), glm::vec3(1.0f));
    W.Panel->AddCoins(0); // shows "+0" and the burst, credits nothing
    EXPECT_EQ(W.Added->GetText(), "+0");
    EXPECT_TRUE(W.Burst->IsPlaying());
    Driver.Advance(5.0);
    // Two credits in the order of the calls, 1500 + 100 and then + 20. The second call neither
    // restarted nor absorbed the first, and the zero caused no change of balance.
    EXPECT_EQ(Balances, (std::vector<std::uint64_t>{1600, 1620}));
    EXPECT_EQ(W.Panel->PendingCoins(), 0u);
}

// Leaving the app while credits wait: they are in the save that leaving
// writes, and never credited a second time after coming back.
struct LeaveCase
{
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must be unique among the cases.
    const char* Name;
    std::function<void(engine::Engine&)> Leave;
};

class CoinsPanelLeaveTest : public CoinsPanelTest, public ::testing::WithParamInterface<LeaveCase>
{
};

TEST_P(CoinsPanelLeaveTest, WaitingCreditsLandBeforeTheSaveExactlyOnce)
{
    W.Panel->AddCoins(100);
    Driver.Advance(0.5);
    W.Panel->AddCoins(20);
    W.Panel->AddCoins(3);
    EXPECT_EQ(W.Panel->PendingCoins(), 123u);

    GetParam().Leave(Engine);
    // Everything pending lands in one step, 1500 + 123 = 1623, and the saved record already
    // contains it.
    EXPECT_EQ(Coins->Coins(), 1623u);
    EXPECT_EQ(SavedCoins(), 1623u);
    EXPECT_EQ(W.Panel->PendingCoins(), 0u);

    Engine.NotifyApplicationPause(false);
    // Well past the time at which the three delayed credits were due; the single entry in Balances
    // shows that none of them fired again.
    Driver.Advance(5.0);
    EXPECT_EQ(Balances, (std::vector<std::uint64_t>{1623}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoinsPanelLeaveTest,
    ::testing::Values(LeaveCase{"pause", [](engine::Engine& e) { e.NotifyApplicationPause(true); }},
                      LeaveCase{"quit", [](engine::Engine& e) { e.NotifyApplicationQuit(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CoinsPanelTest, WithoutASaveServiceLeavingStillCreditsOnce)
{
    // With the save service gone, only the counter itself is left to notice the pause and credit
    // the 40 coins.
    Engine.Destroy(Save->GetGameObject());
    Driver.Frames(1);
    W.Panel->AddCoins(40);
    Engine.NotifyApplicationPause(true);
    EXPECT_EQ(Coins->Coins(), 1540u);
    Driver.Advance(5.0);
    EXPECT_EQ(Balances, (std::vector<std::uint64_t>{1540}));
}

TEST_F(CoinsPanelTest, ACounterDestroyedWhileCreditsWaitCreditsThemAtOnce)
{
    W.Panel->AddCoins(70);
    // Destruction is completed by the next frame, and the waiting 70 coins are credited then
    // instead of being lost with the counter.
    Engine.Destroy(W.Panel->GetGameObject());
    Driver.Frames(1);
    EXPECT_EQ(Coins->Coins(), 1570u);
    Driver.Advance(5.0);
    EXPECT_EQ(Balances, (std::vector<std::uint64_t>{1570}));
}

// What the player sees and hears of a gain: the coin sound as a credit lands
// in the counter (not at the call, whose tap already clicked; once per
// credit; never for nothing), and the coin icon popping on any gain.
class CoinsPanelFeedbackTest : public hud_test::HudFixture
{
protected:
    CoinsPanelFeedbackTest()
    {
        W = economy_test::BuildCoinsPanel(MainScene());
        // The icon is handed over before FinishScene, so the panel already has it when it first
        // shows the balance.
        Icon = &W.Panel->GetGameObject().CreateChild("Coin");
        W.Panel->SetCoinIcon(Icon);
        Coins->SetCoins(100);
        FinishScene();
        Driver.Frames(1);
    }

    float IconScale() const { return Icon->GetTransform().LocalScale().x; }

    economy_test::CoinsPanelWidgets W;
    engine::GameObject* Icon = nullptr;
};

TEST_F(CoinsPanelFeedbackTest, TheCoinIconPopsOnAGainAndNotOnASpend)
{
    EXPECT_FLOAT_EQ(IconScale(), 1.0f) << "showing the balance at start is no gain";
    Coins->SetCoins(105); // a delivery
    // One CoinPopSeconds brings the icon to its largest size and a second one brings it back. The
    // tolerance allows for frames that do not hit the peak exactly.
    Driver.Advance(game::CoinsPanel::CoinPopSeconds);
    EXPECT_NEAR(IconScale(), game::CoinsPanel::CoinPopScale, 0.02f);
    Driver.Advance(game::CoinsPanel::CoinPopSeconds + 0.05);
    EXPECT_FLOAT_EQ(IconScale(), 1.0f) << "and back";

    Coins->SetCoins(50); // spent on an upgrade
    // Looks at the very moment at which a pop would be largest.
    Driver.Advance(game::CoinsPanel::CoinPopSeconds);
    EXPECT_FLOAT_EQ(IconScale(), 1.0f);
}

TEST_F(CoinsPanelFeedbackTest, TheCoinSoundPlaysAsEachCreditLands)
{
    // A credit lands once the label's hold and leave times are both over; the checks look 0.1
    // seconds to either side of that moment.
    constexpr double Credit = game::CoinsPanel::LabelHoldSeconds + game::CoinsPanel::LabelLeaveSeconds;
    W.Panel->AddCoins(40);
    Driver.Advance(Credit - 0.1);
    EXPECT_EQ(Clicks("coin.wav"), 0);
    Driver.Advance(0.2);
    EXPECT_EQ(Clicks("coin.wav"), 1);

    W.Panel->AddCoins(0);
    Driver.Advance(Credit + 0.1);
    EXPECT_EQ(Clicks("coin.wav"), 1) << "no coins, no coin sound";

    W.Panel->AddCoins(5);
    W.Panel->AddCoins(7);
    Driver.Advance(Credit + 0.1);
    // One sound from before plus one for each of the two overlapping calls, which are not merged.
    // The balance is 100 + 40 + 5 + 7 = 152.
    EXPECT_EQ(Clicks("coin.wav"), 3);
    EXPECT_EQ(Coins->Coins(), 152u);
}

} // namespace
