/*
 * Runs the upgrade system against small price tables to pin down when a purchase succeeds, what it
 * costs and what is saved. Records hold zero-based steps per world, while the level queries answer
 * step + 1, so a saved 0 reads as level 1. Coin and upgrade events write to one shared log, which
 * lets the tests compare their order as well as their number. Tests that care about events clear
 * that log after setting up the balance.
 */
#include "EconomyFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{

using economy_test::EconomyFixture;
using State = game::UpgradeSystem::WorldUpgradeState;

class UpgradeSystemTest : public EconomyFixture
{
protected:
    // Subscribes after FinishScene, so nothing raised while the scene is being finished reaches
    // the log.
    UpgradeSystemTest()
    {
        FinishScene();
        Coins->CoinsCountChanged.Subscribe([this](std::uint64_t value)
                                           { Log.push_back("coins " + std::to_string(value)); });
        // Reads the level inside the handler: "speed 2" in the log proves that the level was
        // already raised when the event fired.
        Upgrades->SpeedUpgraded.Subscribe(
            [this] { Log.push_back("speed " + std::to_string(Upgrades->SpeedLevel())); });
        Upgrades->WorkersUpgraded.Subscribe([this] { Log.push_back("workers"); });
        Upgrades->StrengthUpgraded.Subscribe([this] { Log.push_back("strength"); });
    }

    std::vector<std::string> Log;
};

TEST_F(UpgradeSystemTest, NewWorldStartsAtLevelOneWithTheFirstStep)
{
    // Has to come before the level queries: they add the record of A that the last check finds.
    EXPECT_TRUE(Upgrades->WorldsUpgrade().empty());
    EXPECT_EQ(Upgrades->SpeedLevel(), 1);
    EXPECT_EQ(Upgrades->Workers(), 1);
    EXPECT_EQ(Upgrades->Strength(), 1);
    EXPECT_FLOAT_EQ(Upgrades->Speed(), 1.0f);
    EXPECT_EQ(Upgrades->SpeedPrice(), 10u);
    EXPECT_FALSE(Upgrades->SpeedMax());
    EXPECT_EQ(Upgrades->WorldsUpgrade(), (std::vector<State>{{"A", 0, 0, 0}}));
}

TEST_F(UpgradeSystemTest, PurchasePaysFirstThenRaisesTheLevelAndItsEvent)
{
    Coins->SetCoins(10);
    // Leaves only the purchase's own entries for the comparison below.
    Log.clear();
    EXPECT_TRUE(Upgrades->TryUpgradeSpeed()); // balance equal to the price
    EXPECT_EQ(Coins->Coins(), 0u);
    EXPECT_EQ(Log, (std::vector<std::string>{"coins 0", "speed 2"}));
    EXPECT_FLOAT_EQ(Upgrades->Speed(), 1.5f);
    EXPECT_EQ(Upgrades->SpeedPrice(), 20u);

    Log.clear();
    EXPECT_FALSE(Upgrades->TryUpgradeSpeed()); // 20 needed, 0 held
    EXPECT_FALSE(Upgrades->TryUpgradeWorkers());
    // A refused purchase raises neither a coin event nor an upgrade event.
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Upgrades->SpeedLevel(), 2);
}

TEST_F(UpgradeSystemTest, TableOfNStopsAtLevelN)
{
    Coins->SetCoins(1000);
    EXPECT_TRUE(Upgrades->TryUpgradeSpeed()); // to 2
    EXPECT_TRUE(Upgrades->TryUpgradeSpeed()); // to 3: the last that succeeds
    EXPECT_TRUE(Upgrades->SpeedMax());
    EXPECT_FALSE(Upgrades->TryUpgradeSpeed());
    EXPECT_EQ(Upgrades->SpeedLevel(), 3);
    // The price belongs to the step being left: 10 from level 1 to 2, 20 from 2 to 3, so 970 coins
    // remain.
    EXPECT_EQ(Coins->Coins(), 1000u - 10 - 20);
    EXPECT_EQ(Upgrades->SpeedPrice(), 30u); // shown, never charged
}

// The three at once say what the single questions say, up to the maximum.
TEST_F(UpgradeSystemTest, OffersAnswerAsTheSingleQuestionsDo)
{
    Coins->SetCoins(1000);
    // Speed is seen at levels 1, 2, 3 and 3, so the last round also compares the answers after a
    // refused purchase at the maximum.
    for (int step = 0; step < 4; ++step)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        // Taken before this round's purchases, so that both sides describe the same state. The
        // order is speed, workers, strength.
        const auto offers = Upgrades->Offers();
        EXPECT_EQ(offers[0].Level, Upgrades->SpeedLevel());
        EXPECT_EQ(offers[0].Price, Upgrades->SpeedPrice());
        EXPECT_EQ(offers[0].Max, Upgrades->SpeedMax());
        EXPECT_EQ(offers[1].Level, Upgrades->WorkersLevel());
        EXPECT_EQ(offers[1].Price, Upgrades->WorkersPrice());
        EXPECT_EQ(offers[1].Max, Upgrades->WorkersMax());
        EXPECT_EQ(offers[2].Level, Upgrades->StrengthLevel());
        EXPECT_EQ(offers[2].Price, Upgrades->StrengthPrice());
        EXPECT_EQ(offers[2].Max, Upgrades->StrengthMax());
        Upgrades->TryUpgradeSpeed();
        Upgrades->TryUpgradeWorkers();
    }
    EXPECT_TRUE(Upgrades->Offers()[0].Max);
}

TEST_F(UpgradeSystemTest, SingleEntryTableIsAtItsMaximumFromTheStart)
{
    SetCurrentWorld(1);
    // Plenty of coins, so the refusals below can only come from the maximum.
    Coins->SetCoins(1000);
    Log.clear();
    EXPECT_TRUE(Upgrades->SpeedMax());
    EXPECT_TRUE(Upgrades->WorkersMax());
    EXPECT_TRUE(Upgrades->StrengthMax());
    EXPECT_EQ(Upgrades->WorkersPrice(), 10u);
    EXPECT_FALSE(Upgrades->TryUpgradeSpeed());
    EXPECT_FALSE(Upgrades->TryUpgradeWorkers());
    EXPECT_FALSE(Upgrades->TryUpgradeStrength());
    EXPECT_EQ(Coins->Coins(), 1000u);
    EXPECT_TRUE(Log.empty());
}

TEST_F(UpgradeSystemTest, FreeStepRaisesNoCoinEvent)
{
    // Two entries leave one step to buy, and its price of 0 leaves the balance unchanged.
    game::UpgradeData free({game::WorldUpgradeData{"A", {{}, {}}, {{0}, {0}}, {{0}, {0}}}});
    Upgrades->SetData(free);
    EXPECT_TRUE(Upgrades->TryUpgradeStrength());
    EXPECT_EQ(Log, (std::vector<std::string>{"strength"}));
}

TEST_F(UpgradeSystemTest, RecordsPerWorldInVisitingOrder)
{
    Coins->SetCoins(1000);
    Upgrades->TryUpgradeWorkers();
    SetCurrentWorld(2);
    EXPECT_EQ(Upgrades->WorkersLevel(), 1); // a new world starts over
    Upgrades->TryUpgradeStrength();
    SetCurrentWorld(0);
    EXPECT_EQ(Upgrades->WorkersLevel(), 2); // the old record is found again
    // World B was never visited and so has no record, and going back to A does not move its entry
    // behind C.
    EXPECT_EQ(Upgrades->WorldsUpgrade(), (std::vector<State>{{"A", 0, 1, 0}, {"C", 0, 0, 1}}));

    // The ordered type keeps insertion order, so the text comparison also fixes the order of the
    // keys. Steps are written, not levels: workers level 2 is saved as 1.
    const nlohmann::ordered_json json = Upgrades->Serialize();
    EXPECT_EQ(json.dump(),
              "{\"WorldUpgrades\":[{\"WorldName\":\"A\",\"Speed\":0,\"Workers\":1,\"Strength\":0},"
              "{\"WorldName\":\"C\",\"Speed\":0,\"Workers\":0,\"Strength\":1}]}");
}

TEST_F(UpgradeSystemTest, DeserializeReplacesTheRecords)
{
    EXPECT_EQ(Upgrades->WorkersLevel(), 1); // caches a record of A
    // Fields that are left out read as 0, and an unknown key is ignored.
    const auto record = nlohmann::json::parse(R"({"WorldUpgrades":[{"WorldName":"C","Speed":4},)"
                                              R"({"WorldName":"A","Workers":3,"Unknown":1}]})")
                            .get<game::UpgradeSystem::SaveData>();
    Upgrades->Deserialize(record);
    // A has moved from first to second in the list. A position kept from before would find C,
    // whose Workers step 0 gives level 1 instead of 4.
    EXPECT_EQ(Upgrades->WorkersLevel(), 4);
    EXPECT_EQ(Upgrades->WorldsUpgrade(), (std::vector<State>{{"C", 4, 0, 0}, {"A", 0, 3, 0}}));

    // A save without the list leaves no records, rather than keeping the earlier ones.
    Upgrades->Deserialize(nlohmann::json::parse("{}").get<game::UpgradeSystem::SaveData>());
    EXPECT_TRUE(Upgrades->WorldsUpgrade().empty());
}

TEST_F(UpgradeSystemTest, SavedStepBeyondAShortenedTableCountsAsTheLastStep)
{
    Upgrades->Deserialize({{{"A", 7, 0, 0}}}); // A's Speed table has 3 steps
    Coins->SetCoins(1000);
    // Step 7 is read as the last index, 2, which gives level 3 with that entry's speed and price.
    EXPECT_EQ(Upgrades->SpeedLevel(), 3);
    EXPECT_TRUE(Upgrades->SpeedMax());
    EXPECT_FLOAT_EQ(Upgrades->Speed(), 2.0f);
    EXPECT_EQ(Upgrades->SpeedPrice(), 30u);
    EXPECT_FALSE(Upgrades->TryUpgradeSpeed());
    EXPECT_EQ(Coins->Coins(), 1000u);
}

} // namespace
