/*
 * Checks that amounts of coins stop at the largest value instead of wrapping round. The first
 * tests try the conversion from float and the sum and product helpers at their limits. The rest
 * run delivery pay, offline income and other-world income over 25 worlds, where the scale of the
 * late worlds goes far past 64 bits.
 */
#include "game/economy/Money.h"

#include "EconomyFixture.h"

#include "game/core/Platform.h"
#include "game/crew/Prorab.h"
#include "game/economy/AFKIncome.h"
#include "platform/headless/HeadlessPlatform.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{

using game::CoinsFromFloat;
using game::MaxCoins;

TEST(MoneyTest, FloatToCoinsTruncatesAndSaturates)
{
    // Floats just below 2^64 are 2^40 apart, so this is the largest one that still converts; the
    // next is already out of range, and casting it directly would be undefined.
    const float largestBelow2To64 = std::nextafter(18446744073709551616.0f, 0.0f);
    const struct
    {
        float Value;
        std::uint64_t Coins;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {-std::numeric_limits<float>::infinity(), 0},
        {-1e30f, 0},
        {-0.5f, 0},
        {0.0f, 0},
        {0.99f, 0},
        {1.99f, 1},
        {16777216.0f, 16777216},
        {9223372036854775808.0f, 9223372036854775808ull}, // 2^63
        {largestBelow2To64, 18446742974197923840ull},     // 2^64 - 2^40
        {18446744073709551616.0f, MaxCoins},              // 2^64
        {1e24f, MaxCoins},
        {std::numeric_limits<float>::infinity(), MaxCoins},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CoinsFromFloat(c.Value), c.Coins) << c.Value;
    }
}

TEST(MoneyTest, SumsAndProductsHoldAtTheLargestAmount)
{
    EXPECT_EQ(game::SaturatingAdd(MaxCoins - 1, 1), MaxCoins);
    // A plain 64-bit sum would wrap here to 0.
    EXPECT_EQ(game::SaturatingAdd(MaxCoins - 1, 2), MaxCoins);
    EXPECT_EQ(game::SaturatingAdd(MaxCoins, MaxCoins), MaxCoins);
    EXPECT_EQ(game::SaturatingMultiply(0, MaxCoins), 0u);
    EXPECT_EQ(game::SaturatingMultiply(MaxCoins, 1), MaxCoins);
    EXPECT_EQ(game::SaturatingMultiply(MaxCoins / 3, 3), MaxCoins / 3 * 3);
    // One more than a third of the top, times 3, is just past it, while the line above stays just
    // within.
    EXPECT_EQ(game::SaturatingMultiply(MaxCoins / 3 + 1, 3), MaxCoins);
    // The product is 2^64, whose low 64 bits are all zero, so a plain multiplication would give 0.
    EXPECT_EQ(game::SaturatingMultiply(1ull << 32, 1ull << 32), MaxCoins);
}

// The economy over 25 open worlds, played in the last: 10^24 alone passes the
// top of the coin range, so every formula that scales by the world must hold
// at the largest amount instead of wrapping or converting out of range.
class TwentyFiveWorldsTest : public economy_test::EconomyFixture
{
protected:
    static constexpr int WorldCount = 25;

    TwentyFiveWorldsTest()
    {
        game::SetPlatform(Platform.Services());
        std::vector<game::WorldUpgradeData> tables;
        for (int i = 0; i < WorldCount; ++i)
        {
            Names.push_back("W" + std::to_string(i));
            tables.push_back(economy_test::Tables(Names.back(), 10, 10, 10));
        }
        SetWorldNames(Names);
        // Must follow the new names: index 24 does not exist among the three worlds of the base
        // fixture.
        SetCurrentWorld(WorldCount - 1);
        Upgrades->SetData(game::UpgradeData(std::move(tables)));

        auto& scene = MainScene();
        Afk = &scene.CreateGameObject("AFKIncome").AddComponent<game::AFKIncome>();
        Hud = economy_test::BuildCoinsPanel(scene);
        Ui = economy_test::BuildAFKPanel(scene, *Hud.Panel);
        Afk->SetUI(Ui.Panel);
        // Keeps the payments per second out of the balance until a test turns them on.
        Afk->SetEnabled(false);
        FinishScene();
        Driver.Frames(1);
    }
    // Runs before the members are destroyed, so the services are withdrawn while Platform still
    // exists.
    ~TwentyFiveWorldsTest() override { game::SetPlatform({}); }

    std::vector<std::string> Names;
    platform::HeadlessPlatform Platform;
    engine::HeadlessDriver Driver{Engine};
    game::AFKIncome* Afk = nullptr;
    economy_test::CoinsPanelWidgets Hud;
    economy_test::AFKPanelWidgets Ui;
};

TEST_F(TwentyFiveWorldsTest, DeliveryPayGrowsWithTheWorldAndHoldsAtTheTop)
{
    std::uint64_t previous = 0;
    for (int world = 0; world < WorldCount; ++world)
    {
        const std::uint64_t pay = game::Prorab::DeliveryPay(world, 2);
        // Equal pay is allowed because the last worlds all sit at the top; a wrapped amount would
        // show up as a drop.
        EXPECT_GE(pay, previous) << "world " << world;
        previous = pay;
    }
    // 10 x 10^3. At world 24 the same pay would be 10^25, far above the top of about 1.8 x 10^19.
    EXPECT_EQ(game::Prorab::DeliveryPay(3, 2), 10000u);
    EXPECT_EQ(game::Prorab::DeliveryPay(WorldCount - 1, 2), MaxCoins);
}

TEST_F(TwentyFiveWorldsTest, OfflineIncomeAndItsTripleHoldAtTheTop)
{
    SetLevels(5, 5);
    // Ten minutes are 600 seconds, below the 900 second cap, so it is the world's scale that
    // passes the top.
    Afk->Deserialize({Platform.Clock().NowTicks() - 10 * platform::TicksPerMinute});
    // The routine runs up to its first wait at once, so the panel can be read without stepping a
    // frame.
    Afk->StartRoutine(Afk->CheckAFKIncome());
    ASSERT_TRUE(Ui.Panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(Ui.Panel->Income(), MaxCoins);
    EXPECT_EQ(Ui.X3->Reward(), MaxCoins);
    EXPECT_EQ(Ui.X3Text->GetText(), "18.4Q");

    // Rates and time alone can pass the top too, before the world's scale.
    EXPECT_EQ(game::OfflineIncome(std::numeric_limits<std::int32_t>::max(),
                                  std::numeric_limits<std::int32_t>::max(), 0, 900),
              MaxCoins);
}

TEST_F(TwentyFiveWorldsTest, OtherWorldIncomeHoldsAtTheTop)
{
    game::UpgradeSystem::SaveData record;
    for (const std::string& name : Names)
    {
        // Step 9 is the last of the 10 in each table. That gives 10 x 0.2 x 10 = 20 a second
        // before the scale, so W18 with 2 x 10^19 is the first world past the top.
        record.WorldUpgrades.push_back({name, 0, 9, 9});
    }
    Upgrades->Deserialize(record);
    std::uint64_t previous = 0;
    for (const std::string& name : Names)
    {
        const std::uint64_t income = Afk->GetIncome(name);
        EXPECT_GE(income, previous) << name;
        previous = income;
    }
    EXPECT_EQ(Afk->GetIncome("W24"), MaxCoins);

    // Only 10 coins of room are left, so the first payment fills it and the later ones must leave
    // the balance there.
    Coins->SetCoins(MaxCoins - 10);
    Afk->SetEnabled(true);
    Driver.Advance(2.1);
    EXPECT_EQ(Coins->Coins(), MaxCoins);
}

} // namespace
