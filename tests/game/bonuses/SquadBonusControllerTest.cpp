#include "BonusTestWorld.h"

#include "game/economy/UpgradeSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

using game::SquadBonusController;
using game::SquadBonusDemontajnik;

class SquadTest : public bonustest::BonusWorld
{
protected:
    // Offers the squad and taps it, as the player would.
    void ShowAndTap()
    {
        Squad->Show();
        Driver.Frames(1);
        Tap(*Squad);
        for (const auto& guy : Squad->Guys())
        {
            guy->PiecesDelivered.Subscribe(
                [this](game::Demontajnik* /*thrower*/, std::int32_t count) {
                    SquadDeliveries.push_back({count, Coins->Coins(), LevelCount()});
                });
        }
    }

    bool AllSquadGone() const
    {
        return std::none_of(Placed.begin(), Placed.end(),
                            [](const auto& guy) { return guy.Get() != nullptr; });
    }

    struct Delivery
    {
        std::int32_t Pieces;
        std::uint64_t CoinsAfter; // the balance as the panel has paid it
        std::int32_t LevelCountAfter;
    };
    std::vector<Delivery> SquadDeliveries;
    std::vector<engine::Ref<SquadBonusDemontajnik>> Placed;
};

TEST_F(SquadTest, SquadSizeByWorkersLevel)
{
    struct Case
    {
        std::int32_t Level;
        std::int32_t Size;
    };
    for (const Case& c : {Case{1, 12}, Case{15, 12}, Case{16, 13}, Case{20, 16}, Case{30, 24}})
    {
        EXPECT_EQ(SquadBonusController::SquadSizeFor(c.Level), c.Size) << "Workers level " << c.Level;
    }
}

TEST_F(SquadTest, ShowSetsTheSizeTextAndTheOfferRunsOutAfterSixtySeconds)
{
    SetLevels(1, 20, 1);
    StandBuilding();
    Squad->Show();
    EXPECT_EQ(SquadText->GetText(), "+16");
    EXPECT_EQ(Squad->SquadSize(), 16);
    Driver.Advance(59.9);
    EXPECT_TRUE(Squad->Shown());
    Driver.Advance(0.4);
    EXPECT_FALSE(Squad->Shown());
    EXPECT_FALSE(Squad->BonusActive());
}

TEST_F(SquadTest, TapAtWorkersLevelOneSendsTwelveEachWithAPieceReserved)
{
    AddPieces(15);
    StandBuilding();
    ShowAndTap();
    ASSERT_EQ(Squad->Guys().size(), 12u);
    for (const auto& guy : Squad->Guys())
    {
        EXPECT_TRUE(guy->HasTargetPiece());
        EXPECT_EQ(guy->GetTransform().Position(), bonustest::SquadSpawnPosition);
    }
    EXPECT_TRUE(Levels->CurrentLevelInstance()->CanGetPiece()); // three left
    EXPECT_TRUE(Squad->BonusActive());
    EXPECT_TRUE(SquadSpawnFX->IsPlaying());
    // Two templates: consecutive squad workers never share one, so they alternate.
    for (std::size_t i = 1; i < Squad->Guys().size(); ++i)
    {
        EXPECT_NE(Squad->Guys()[i]->GetGameObject().Name(), Squad->Guys()[i - 1]->GetGameObject().Name())
            << "workers " << i - 1 << " and " << i;
    }
}

TEST_F(SquadTest, SquadIsNeverLargerThanTheFreePieces)
{
    AddPieces(5);
    StandBuilding();
    ShowAndTap();
    ASSERT_EQ(Squad->Guys().size(), 5u);
    for (const auto& guy : Squad->Guys())
    {
        EXPECT_TRUE(guy->HasTargetPiece());
    }
    EXPECT_FALSE(Levels->CurrentLevelInstance()->CanGetPiece());
}

TEST_F(SquadTest, TapWithNoFreePieceSendsNobodyButStillGrants)
{
    StandBuilding(); // a building without pieces
    ShowAndTap();
    EXPECT_TRUE(Squad->Guys().empty());
    EXPECT_TRUE(Squad->BonusActive());
    Driver.Advance(0.3);
    EXPECT_FALSE(Squad->Shown());
}

TEST_F(SquadTest, EachSquadWorkerDeliversOnceIsPaidOnceAndIsDestroyedAtTheExit)
{
    SetLevels(1, 1, 3);
    AddPieces(15); // 12 placed with one piece each; three more to fetch
    StandBuilding();
    ShowAndTap();
    Placed = Squad->Guys();
    ASSERT_EQ(Placed.size(), 12u);

    ASSERT_TRUE(Driver.RunUntil([&] { return Squad->Guys().empty(); }, 120.0));
    ASSERT_EQ(SquadDeliveries.size(), 12u); // one throw each
    int pieces = 0;
    int largest = 0;
    std::uint64_t paid = 0;
    for (const Delivery& d : SquadDeliveries)
    {
        pieces += d.Pieces;
        largest = std::max(largest, d.Pieces);
        EXPECT_EQ(d.CoinsAfter - paid, 5u * static_cast<std::uint64_t>(d.Pieces)); // paid once, for all
        paid = d.CoinsAfter;
    }
    EXPECT_EQ(pieces, 15);
    EXPECT_LE(largest, 3);
    EXPECT_GT(largest, 1); // someone fetched more than its reserved piece
    EXPECT_EQ(Coins->Coins(), 75u);
    EXPECT_EQ(LevelCount(), 0);
    Driver.Frames(1);
    EXPECT_TRUE(AllSquadGone());
}

class SquadPayTest : public SquadTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(SquadPayTest, DeliveryOfTwoInWorldOnePaysAHundredOrTwiceThatDuringDoubleProfit)
{
    const bool doubleProfit = GetParam();
    SetWorld(1);
    SetLevels(1, 1, 2);
    AddPieces(13); // 12 placed; whoever comes back first fetches the 13th and carries two
    StandBuilding();
    ProfitPanel->SetBonusActive(doubleProfit);
    ShowAndTap();

    // The first throw's money particles follow 0.2 s later, in real time.
    ASSERT_TRUE(Driver.RunUntil([&] { return !SquadDeliveries.empty(); }, 60.0));
    Engine.GetTime().SetTimeScale(0.0f);
    EXPECT_EQ(SquadMoneyFX->ParticleCount(), 0u);
    Driver.Advance(0.15);
    EXPECT_EQ(SquadMoneyFX->ParticleCount(), 0u);
    Driver.Advance(0.1);
    // Every throw of that frame (workers can arrive together) has its particles.
    std::int32_t firstPieces = 0;
    for (const Delivery& d : SquadDeliveries)
    {
        firstPieces += d.Pieces;
    }
    EXPECT_EQ(SquadMoneyFX->ParticleCount(), static_cast<std::size_t>(firstPieces * (doubleProfit ? 2 : 1)));
    Engine.GetTime().SetTimeScale(1.0f);

    ASSERT_TRUE(Driver.RunUntil([&] { return SquadDeliveries.size() == 12; }, 120.0));

    std::uint64_t coins = 0;
    std::int32_t count = 13;
    int pairs = 0;
    for (const Delivery& d : SquadDeliveries)
    {
        const std::uint64_t perPiece = doubleProfit ? 100u : 50u;
        EXPECT_EQ(d.CoinsAfter - coins, perPiece * static_cast<std::uint64_t>(d.Pieces));
        EXPECT_EQ(count - d.LevelCountAfter, d.Pieces); // the pieces, not doubled
        pairs += d.Pieces == 2 ? 1 : 0;
        coins = d.CoinsAfter;
        count = d.LevelCountAfter;
    }
    EXPECT_EQ(pairs, 1);
    EXPECT_EQ(Coins->Coins(), doubleProfit ? 1300u : 650u);
}

INSTANTIATE_TEST_SUITE_P(Profit, SquadPayTest, ::testing::Bool());

// The game controller plays the level: wins and world changes reach the squad.
class SquadInPlayTest : public SquadTest
{
protected:
    void StartLevel(int pieces)
    {
        AddPieces(pieces);
        PlayLevel(); // the foreman's one worker leaves the truck 0.3 s after this
    }
};

TEST_F(SquadInPlayTest, WinningTheLevelDestroysTheSquadOnItsWayWithoutPay)
{
    StartLevel(12);
    ShowAndTap(); // before the foreman's worker is released: the squad takes every piece
    Placed = Squad->Guys();
    ASSERT_EQ(Placed.size(), 12u);
    ASSERT_TRUE(Driver.RunUntil([&] { return LevelCount() == 0; }, 120.0));
    EXPECT_FALSE(Squad->Guys().empty()); // still walking to the exit when the win comes
    ASSERT_TRUE(RunToWin());
    EXPECT_EQ(SquadDeliveries.size(), 12u);
    EXPECT_EQ(Coins->Coins(), 60u);
    EXPECT_TRUE(Squad->Guys().empty());
    Driver.Frames(1);
    EXPECT_TRUE(AllSquadGone());
    Driver.Advance(5.0);
    EXPECT_EQ(Coins->Coins(), 60u);
}

TEST_F(SquadInPlayTest, WorldChangeRemovesTheSquadAndResizesForTheNewWorld)
{
    SetWorld(1); // W0 and W1 open, W1 played
    game::UpgradeSystem::SaveData upgrades;
    upgrades.WorldUpgrades.push_back({"W0", 0, 19, 0}); // Workers level 20
    upgrades.WorldUpgrades.push_back({"W1", 0, 0, 0});
    Upgrades->Deserialize(upgrades);

    StartLevel(20);
    ShowAndTap();
    EXPECT_EQ(SquadText->GetText(), "+12");
    Placed = Squad->Guys();
    ASSERT_EQ(Placed.size(), 12u);

    ASSERT_TRUE(Worlds->ChangeWorld("W0"));
    ASSERT_TRUE(Driver.RunUntil([&] { return Worlds->CurrentWorldIndex() == 0; }, 10.0));
    EXPECT_EQ(SquadText->GetText(), "+16");
    EXPECT_EQ(Squad->SquadSize(), 16);
    EXPECT_TRUE(Squad->Guys().empty());
    Driver.Frames(1);
    EXPECT_TRUE(AllSquadGone());
}

} // namespace
