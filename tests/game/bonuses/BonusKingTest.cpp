#include "BonusTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using game::BonusKing;

// The scheduler over the whole bonus scene, with the game controller playing
// the level so that wins reach it. Nobody taps unless a test does.
class BonusKingTest : public bonustest::BonusWorld
{
protected:
    BonusKingTest()
    {
        AddScheduler();
        AddPieces(2);
        PlayLevel(); // the scheduler starts on the first frame
    }

    struct Offers
    {
        std::vector<double> Speed;
        std::vector<double> Squad;
        std::vector<double> Profit;
        std::vector<double> VIP;
    };

    // Runs frame by frame up to game time `until`, noting when each bonus was
    // offered (its panel or the VIP became shown), counted from start-up.
    void RunTo(double until)
    {
        while (Now() < until)
        {
            Driver.Frames(1);
            Note(Speed, SpeedPanel->Shown(), Seen.Speed);
            Note(SquadShown, Squad->Shown(), Seen.Squad);
            Note(Profit, ProfitPanel->Shown(), Seen.Profit);
            Note(VIPShown, VIP->Shown(), Seen.VIP);
        }
    }

    void Win() { Controller->LevelPassed.Raise(); }

    // Each offer within a few frames of when it is due.
    static void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected,
                            const char* what)
    {
        SCOPED_TRACE(what);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
        {
            EXPECT_NEAR(actual[i], expected[i], 0.1) << "offer " << i;
        }
    }

    Offers Seen;

private:
    void Note(bool& was, bool now, std::vector<double>& times)
    {
        if (now && !was)
        {
            times.push_back(Now());
        }
        was = now;
    }

    bool Speed = false;
    bool SquadShown = false;
    bool Profit = false;
    bool VIPShown = false;
};

TEST_F(BonusKingTest, TenMinutesWithoutAPlayer)
{
    const bool speedFirst = King->NextIsSpeed();
    RunTo(590.0);
    ExpectTimes(Seen.Profit, {15.0}, "double profit: offered once and stays");
    EXPECT_TRUE(ProfitPanel->Shown());
    ExpectTimes(Seen.VIP, {60.0}, "the VIP: once");
    EXPECT_FALSE(VIP->Shown());
    // Speed or squad at 60 s, gone after its 60 s offer, the other kind at 240 s, and so on.
    const std::vector<double> first{60.0, 420.0};
    const std::vector<double> second{240.0};
    ExpectTimes(Seen.Speed, speedFirst ? first : second, "double speed");
    ExpectTimes(Seen.Squad, speedFirst ? second : first, "squad");
    EXPECT_FALSE(SpeedPanel->BonusActive());
    EXPECT_FALSE(Squad->BonusActive());
}

TEST_F(BonusKingTest, SpeedOrSquadOfferLeavesAfterItsSixtySeconds)
{
    RunTo(119.0);
    EXPECT_TRUE(SpeedPanel->Shown() || Squad->Shown());
    RunTo(121.0);
    EXPECT_FALSE(SpeedPanel->Shown() || Squad->Shown());
}

TEST_F(BonusKingTest, DoubleSpeedTakenAtSeventySecondsBringsTheSquadAtTwoHundredFifty)
{
    ASSERT_TRUE(King->NextIsSpeed()) << "this seed draws the squad first; pick one that draws double speed";
    RunTo(70.0);
    ASSERT_TRUE(SpeedPanel->Shown());
    Tap(*SpeedPanel);
    RunTo(129.9);
    EXPECT_TRUE(SpeedPanel->BonusActive());
    RunTo(130.1);
    EXPECT_FALSE(SpeedPanel->BonusActive());
    EXPECT_NEAR(King->TimeToSoS(), 250.0, 0.1);
    RunTo(260.0);
    ExpectTimes(Seen.Squad, {250.0}, "squad");
    ExpectTimes(Seen.Speed, {60.0}, "double speed");
}

TEST_F(BonusKingTest, DoubleProfitTakenAtTwentySecondsIsOfferedAgainAtNinetyFive)
{
    RunTo(20.0);
    ASSERT_TRUE(ProfitPanel->Shown());
    Tap(*ProfitPanel);
    RunTo(79.9);
    EXPECT_TRUE(ProfitPanel->BonusActive());
    RunTo(80.1);
    EXPECT_FALSE(ProfitPanel->BonusActive());
    RunTo(100.0);
    ExpectTimes(Seen.Profit, {15.0, 95.0}, "double profit");
}

TEST_F(BonusKingTest, WinsBeforeTheFirstVisitDoNotBringTheVIPEarlier)
{
    RunTo(10.0);
    Win();
    Win();
    Win();
    RunTo(70.0);
    ExpectTimes(Seen.VIP, {60.0}, "the VIP");
}

TEST_F(BonusKingTest, VIPComesAgainSixtySecondsAfterTheDrawnWinAndWaitsUntilItIsGone)
{
    RunTo(61.0);
    ASSERT_TRUE(VIP->Shown());
    const std::int32_t drawn = King->VIPLevelsLeft();
    ASSERT_GE(drawn, 2);
    ASSERT_LE(drawn, 3);
    EXPECT_EQ(King->TimeToVIP(), BonusKing::Never);

    RunTo(110.0); // the visit is over
    for (std::int32_t i = 1; i < drawn; ++i)
    {
        Win();
        EXPECT_EQ(King->TimeToVIP(), BonusKing::Never) << "after win " << i;
    }
    RunTo(120.0);
    Win(); // the drawn win: due at 180 s
    EXPECT_NEAR(King->TimeToVIP(), 180.0, 0.05);

    RunTo(179.0);
    VIP->Show(); // still there when it falls due
    RunTo(200.0);
    ExpectTimes(Seen.VIP, {60.0, 179.0}, "the VIP, before its gone");
    const double gone = [&]
    {
        while (VIP->Shown())
        {
            RunTo(Now() + Driver.Step());
        }
        return Now();
    }();
    RunTo(gone + 0.1);
    ExpectTimes(Seen.VIP, {60.0, 179.0, gone + Driver.Step()}, "the VIP, held");
}

} // namespace
