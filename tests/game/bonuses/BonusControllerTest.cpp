// The sliding panel base, seen through the double-speed panel (its offer runs
// out by itself) and the double-profit panel (its offer stays).

#include "../crew/CrewTestWorld.h"

#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

using game::DoubleProfitBonusController;
using game::DoubleSpeedBonusController;

// Both panels sit in one scene, and each test gets a new engine with them. Every raised value is
// stored together with whether the timer display was active at that moment, which lets a test
// check the order of the two.
class BonusPanelTest : public ::testing::Test
{
protected:
    BonusPanelTest()
    {
        engine::Scene& scene = Engine.Scenes().CreateScene("Main");
        Speed = &crewtest::AddBonusPanel<DoubleSpeedBonusController>(scene, "DoubleSpeed");
        engine::GameObject& speedObject = Speed->GetGameObject();
        SpeedFill = &speedObject.CreateChild("Fill").AddComponent<engine::ui::Image>();
        SpeedTimer = &scene.CreateGameObject("SpeedTimer");
        // Starts off, so a display found active later was turned on by the panel.
        SpeedTimer->SetActive(false);
        SpeedTimerFill = &SpeedTimer->CreateChild("Fill").AddComponent<engine::ui::Image>();
        Speed->SetFill(SpeedFill);
        Speed->SetTimer(SpeedTimer);
        Speed->SetTimerFill(SpeedTimerFill);

        Profit = &crewtest::AddBonusPanel<DoubleProfitBonusController>(scene, "DoubleProfit");
        ProfitTimer = &scene.CreateGameObject("ProfitTimer");
        ProfitTimer->SetActive(false);
        ProfitTimerFill = &ProfitTimer->CreateChild("Fill").AddComponent<engine::ui::Image>();
        Profit->SetCanvas(ProfitTimer);
        Profit->SetTimerFill(ProfitTimerFill);

        // Each event with what the timer display showed when it came.
        Speed->BonusActiveChanged.Subscribe([this](bool active)
                                            { SpeedEvents.emplace_back(active, SpeedTimer->ActiveSelf()); });
        Profit->BonusActiveChanged.Subscribe(
            [this](bool active) { ProfitEvents.emplace_back(active, ProfitTimer->ActiveSelf()); });

        // The subscriptions come before this, so an event raised while the scene starts up is
        // recorded too; the first test's empty list depends on that.
        Engine.Scenes().FinishBuilding(scene);
        Driver.Frames(1);
    }

    // The anchored x tells where a panel is on its slide: double speed rests at -10 and leaves to
    // 300, double profit rests at 10 and leaves to -300.
    static float X(const engine::Component& panel)
    {
        return panel.GetGameObject().GetComponent<engine::ui::RectTransform>()->AnchoredPosition().x;
    }
    template <class Panel>
    static void Tap(Panel& panel)
    {
        // Raises the button's event directly, with no pointer or hit test, so a panel that is
        // already sliding out can still be tapped.
        panel.Button()->OnClick.Raise();
    }
    double Now() { return Engine.GetTime().GameTime(); }

    engine::Engine Engine;
    // Built from Engine, so it must stay declared after it: members are constructed in the order
    // of their declaration.
    engine::HeadlessDriver Driver{Engine};
    DoubleSpeedBonusController* Speed = nullptr;
    engine::ui::Image* SpeedFill = nullptr;
    engine::GameObject* SpeedTimer = nullptr;
    engine::ui::Image* SpeedTimerFill = nullptr;
    DoubleProfitBonusController* Profit = nullptr;
    engine::GameObject* ProfitTimer = nullptr;
    engine::ui::Image* ProfitTimerFill = nullptr;
    std::vector<std::pair<bool, bool>> SpeedEvents;  // (value, timer display active then)
    std::vector<std::pair<bool, bool>> ProfitEvents; // (value, timer display active then)
};

TEST_F(BonusPanelTest, PanelsLeftActiveInTheSceneStartHiddenAndStaySoUntilShown)
{
    EXPECT_FALSE(Speed->Shown());
    EXPECT_FALSE(Profit->Shown());
    EXPECT_EQ(DoubleSpeedBonusController::Instance(), Speed); // still the service while hidden
    // Long enough for a slide of 0.3 s to have run, had a panel shown itself.
    Driver.Advance(5.0);
    EXPECT_FALSE(Speed->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Speed->BonusActive());
    EXPECT_TRUE(SpeedEvents.empty());
}

TEST_F(BonusPanelTest, ShowSlidesInAndStartsTheOfferCountdownAtOnce)
{
    // Fixes where the slide starts, so a position strictly between 300 and -10 proves that the
    // panel is on its way.
    Speed->GetGameObject().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({300.0f, 0.0f});
    Speed->Show();
    EXPECT_TRUE(Speed->Shown());
    Driver.Advance(0.1);
    EXPECT_LT(X(*Speed), 300.0f);
    EXPECT_GT(X(*Speed), -10.0f);
    EXPECT_LT(SpeedFill->FillAmount(), 1.0f); // OnShow did not wait for the slide
    // 0.3 s after Show the slide is over, and the panel must stand exactly at its resting place.
    Driver.Advance(0.2);
    EXPECT_FLOAT_EQ(X(*Speed), -10.0f);

    Profit->Show();
    Driver.Advance(0.3);
    EXPECT_FLOAT_EQ(X(*Profit), 10.0f);
}

TEST_F(BonusPanelTest, TapHidesAndRaisesTrueBeforeTheBonusStarts)
{
    Speed->Show();
    Driver.Advance(1.0);
    // The grant takes effect within the tap itself: no frame runs between here and the checks of
    // the event, the bonus and the full timer, while the slide out still needs its 0.3 s.
    Tap(*Speed);
    ASSERT_EQ(SpeedEvents.size(), 1u);
    EXPECT_EQ(SpeedEvents[0], std::make_pair(true, false)); // the timer display came on after the event
    EXPECT_TRUE(Speed->BonusActive());
    EXPECT_TRUE(SpeedTimer->ActiveSelf());
    EXPECT_FLOAT_EQ(SpeedTimerFill->FillAmount(), 1.0f);

    EXPECT_TRUE(Speed->Shown()); // sliding out
    Tap(*Speed);                 // a second tap on the way out grants nothing
    EXPECT_EQ(SpeedEvents.size(), 1u);
    Driver.Advance(0.3);
    EXPECT_FALSE(Speed->Shown());
    EXPECT_FLOAT_EQ(X(*Speed), 300.0f);
}

TEST_F(BonusPanelTest, BonusesLastSixtySecondsAndEndWithTheTimerDisplayHidden)
{
    // Events points at the live list and Active is a function, so both are read anew when checked
    // and not fixed when the table is made.
    struct Case
    {
        const char* Name;
        std::function<void()> ShowAndTap;
        const engine::GameObject* Timer;
        const std::vector<std::pair<bool, bool>>* Events;
        std::function<bool()> Active;
        const engine::Component* Panel;
        float HiddenX; // where the tapped panel slides out to: off its own edge
    };
    const std::vector<Case> cases{
        {"double speed", [&] { Speed->Show(), Tap(*Speed); }, SpeedTimer, &SpeedEvents,
         [&] { return Speed->BonusActive(); }, Speed, 300.0f},
        {"double profit", [&] { Profit->Show(), Tap(*Profit); }, ProfitTimer, &ProfitEvents,
         [&] { return Profit->BonusActive(); }, Profit, -300.0f},
    };
    // The cases share one world and run one after the other. Each panel has its own event list, so
    // two events, one true and one false, are expected for either.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        c.ShowAndTap();
        const double tapped = Now();
        Driver.Advance(0.3);
        EXPECT_FLOAT_EQ(X(*c.Panel), c.HiddenX);
        EXPECT_FALSE(c.Panel->GetGameObject().ActiveSelf());
        // The limit of 70 s lies above the 60 s expected, so a bonus that never ends fails here
        // instead of looping forever.
        ASSERT_TRUE(Driver.RunUntil([&] { return !c.Active(); }, 70.0));
        // The end is only noticed on a whole frame, hence the small tolerance.
        EXPECT_NEAR(Now() - tapped, 60.0, 0.05);
        ASSERT_EQ(c.Events->size(), 2u);
        // The end runs in the opposite order to the start: a tap raises true before the display
        // comes on, while here the display is already off when false is raised.
        EXPECT_EQ(c.Events->back(), std::make_pair(false, false)); // the display went just before
        EXPECT_FALSE(c.Timer->ActiveSelf());
    }
}

TEST_F(BonusPanelTest, DoubleSpeedOfferRunsOutAfterSixtySecondsDoubleProfitOfferStays)
{
    Speed->Show();
    Profit->Show();
    Driver.Advance(59.9);
    EXPECT_TRUE(Speed->Shown());
    EXPECT_GT(SpeedFill->FillAmount(), 0.0f);
    // 59.9 + 0.4 = 60.3 s, which is the 60 s offer and the 0.3 s slide out after it.
    Driver.Advance(0.4);
    EXPECT_FALSE(Speed->Shown());
    EXPECT_FLOAT_EQ(SpeedFill->FillAmount(), 0.0f);
    EXPECT_TRUE(SpeedEvents.empty()); // running out grants nothing

    // Ten times the length of the other offer, with the panel still at its resting place.
    Driver.Advance(600.0);
    EXPECT_TRUE(Profit->Shown());
    EXPECT_FLOAT_EQ(X(*Profit), 10.0f);
    EXPECT_TRUE(ProfitEvents.empty());
}

// An offer that ran out is still the player's while it slides away: a tap
// then grants it, once; further taps grant nothing.
TEST_F(BonusPanelTest, ATapWhileATimedOutOfferSlidesAwayStillGrantsItOnce)
{
    Speed->Show();
    // 0.1 s past the end falls inside the 0.3 s slide out, the only time when a panel is shown but
    // no longer offered.
    Driver.Advance(DoubleSpeedBonusController::OfferDuration + 0.1);
    ASSERT_TRUE(Speed->Shown()) << "sliding out";
    ASSERT_FALSE(Speed->Offered());
    Tap(*Speed);
    Tap(*Speed);
    ASSERT_EQ(SpeedEvents.size(), 1u);
    EXPECT_TRUE(Speed->BonusActive());
    EXPECT_TRUE(SpeedTimer->ActiveSelf());
    Driver.Advance(0.3);
    EXPECT_FALSE(Speed->Shown());
    EXPECT_FLOAT_EQ(X(*Speed), 300.0f);
}

TEST_F(BonusPanelTest, OfferCountdownAfterATapDoesNotTouchTheHiddenPanel)
{
    Speed->Show();
    Driver.Advance(10.0);
    Tap(*Speed);
    // The offer would have ended 60 s after Show and the bonus ends 60 s after the tap, at 70 s.
    // 10 + 51 = 61 s lies between the two.
    Driver.Advance(51.0); // the offer countdown has ended; the bonus still runs
    EXPECT_FALSE(Speed->Shown());
    EXPECT_TRUE(Speed->BonusActive());
    EXPECT_EQ(SpeedEvents.size(), 1u);
}

TEST_F(BonusPanelTest, ShownAgainWhileSlidingOutItStaysOffered)
{
    Profit->Show();
    Driver.Advance(1.0);
    Tap(*Profit);
    Driver.Advance(0.1);
    // Comes 0.1 s into the slide out. The 0.5 s that follow outlast what was left of it, so a
    // slide out still running would have hidden the panel by then.
    Profit->Show();
    Driver.Advance(0.5);
    EXPECT_TRUE(Profit->Shown());
    EXPECT_TRUE(Profit->Offered());
    EXPECT_FLOAT_EQ(X(*Profit), 10.0f);
}

TEST_F(BonusPanelTest, SettingTheCurrentValueStillRaises)
{
    Profit->SetBonusActive(false);
    // Repeats the value just set, so a setter that skipped unchanged values would leave fewer than
    // two events.
    Profit->SetBonusActive(false);
    EXPECT_EQ(ProfitEvents.size(), 2u);
}

} // namespace
