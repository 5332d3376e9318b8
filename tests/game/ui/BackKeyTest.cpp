// The back key closes the screen on top: a table of "screens open -> what
// one press does", each row played from the same game, the press through the
// platform's input like the device's key.

#include "ScreensFixture.h"

#include <functional>

namespace
{

// Each press is a real input event followed by one frame, enough for the key to be handled but not
// for a slide or a delayed payment, so the checks advance time themselves where they need it.
class BackKeyTest : public screens_test::ScreensFixture
{
protected:
    void Back()
    {
        Input.Feed(platform::InputEvent{platform::InputEventType::BackKeyDown});
        Driver.Frames(1);
    }
    bool MapOpen() const { return Map->GetGameObject().ActiveSelf(); }
};

TEST_F(BackKeyTest, OnePressClosesTheScreenOnTop)
{
    // At one coin a second, 600 seconds away gives the 600 coins expected in the first row. The
    // popup must be up before the table starts, hence the wait after Start.
    AddOfflineIncome(600);
    Start();
    ASSERT_TRUE(Driver.RunUntil([&] { return OfflineShown(); }, 5.0));

    struct Row
    {
        const char* Open;
        std::function<void()> Setup;
        std::function<void()> Check; // after one press
    };
    // The rows' lambdas capture these two by reference. A Setup stores the balance in coins for
    // its own Check, while answers keeps growing through the whole table: one false after the
    // first rate-us row, two after the second.
    std::uint64_t coins = 0;
    std::vector<bool> answers;
    RateUs->Rated.Subscribe([&answers](bool excellent) { answers.push_back(excellent); });
    const auto settle = [&] { Driver.Advance(2.0); }; // the coin counter credits 1.5 s later
    // Shared by the two rows that have both screens open. The loop has already made the first
    // press, so this checks its result and then makes the second press itself.
    const auto settingsThenMap = [&]
    {
        EXPECT_FALSE(Menu->Shown()) << "the settings, drawn on top, go first";
        EXPECT_TRUE(MapOpen());
        Back();
        Driver.Advance(0.5);
        EXPECT_FALSE(MapOpen()) << "then the map";
        EXPECT_FALSE(ExitContent->ActiveSelf());
    };
    // The order of rows matters, since each starts from what the previous one left. The "nothing"
    // row leaves the exit dialog open, and the next row closes it with an empty Setup. The last
    // row leaves the dialog open again, so a row added after it would start with the dialog on
    // top.
    const std::vector<Row> rows{
        {"the offline popup", [] {},
         [&]
         {
             EXPECT_FALSE(OfflineShown());
             settle();
             EXPECT_EQ(Coins->Coins(), 600u) << "the plain amount";
             EXPECT_FALSE(ExitContent->ActiveSelf());
         }},
        {"nothing", [] {}, [&] { EXPECT_TRUE(ExitContent->ActiveSelf()) << "the exit dialog opens"; }},
        {"the exit dialog", [] {}, [&] { EXPECT_FALSE(ExitContent->ActiveSelf()); }},
        {"the settings", [&] { Menu->Show(true); },
         [&]
         {
             EXPECT_FALSE(Menu->Shown());
             EXPECT_FALSE(ExitContent->ActiveSelf());
         }},
        {"the map, from its button",
         [&]
         {
             // Half a second outlasts the map's slide, so the press meets a map at rest.
             Panel->OnClick();
             Driver.Advance(0.5);
         },
         [&]
         {
             // The map object stays active until it has slid out, so checking straight after the
             // press would still find it open.
             Driver.Advance(0.5);
             EXPECT_FALSE(MapOpen());
             EXPECT_TRUE(PanelClosed->ActiveSelf()) << "the button shows the map closed";
             EXPECT_FALSE(ExitContent->ActiveSelf());
         }},
        {"the rate-us prompt", [&] { RateUs->Show(); },
         [&]
         {
             EXPECT_FALSE(RateUs->Shown());
             EXPECT_EQ(answers, std::vector<bool>{false}) << "answered as \"Not very\"";
             EXPECT_EQ(RateUs->Status(), Platform.Clock().NowTicks() + 3 * platform::TicksPerDay)
                 << "postponed by three days";
             EXPECT_FALSE(ExitContent->ActiveSelf());
         }},
        {"the win popup",
         [&]
         {
             // Read before the win, so that the reward is the only difference when the balance is
             // compared after settling.
             coins = Coins->Coins();
             Win();
         },
         [&]
         {
             EXPECT_FALSE(Win_->Shown());
             const std::uint64_t reward = Win_->LastReward();
             settle();
             EXPECT_EQ(Coins->Coins(), coins + reward) << "the plain reward";
             EXPECT_FALSE(ExitContent->ActiveSelf());
         }},
        {"the win popup under the rate-us prompt",
         [&]
         {
             // The prompt opens before the popup and still goes first: its canvas has sort order
             // 15 against the popup's 10, and that decides, not the order of opening.
             RateUs->Show();
             coins = Coins->Coins();
             Win();
         },
         [&]
         {
             EXPECT_FALSE(RateUs->Shown()) << "the prompt, drawn on top, goes first";
             EXPECT_EQ(answers, (std::vector<bool>{false, false}));
             EXPECT_TRUE(Win_->Shown());
             Back();
             EXPECT_FALSE(Win_->Shown()) << "then the popup";
             const std::uint64_t reward = Win_->LastReward();
             settle();
             EXPECT_EQ(Coins->Coins(), coins + reward);
         }},
        // The settings are drawn over the map: they go first, whichever opened first.
        {"the settings opened over the map",
         [&]
         {
             Panel->OnClick();
             Driver.Advance(0.5);
             Menu->Show(true);
         },
         settingsThenMap},
        {"the map opened over the settings, drawn under them",
         [&]
         {
             Menu->Show(true);
             Panel->OnClick();
             Driver.Advance(0.5);
         },
         settingsThenMap},
        {"nothing, again", [] {}, [&] { EXPECT_TRUE(ExitContent->ActiveSelf()); }},
    };
    // The checks are EXPECTs, so a failing row doesn't stop the table and the rows after it run
    // from whatever state it left. When several rows fail, start with the first.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string("open: ") + row.Open);
        row.Setup();
        Back();
        row.Check();
    }
}

} // namespace
