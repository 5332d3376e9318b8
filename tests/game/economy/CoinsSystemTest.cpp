/*
 * Checks the coin balance through its public calls: setting, spending, adding and the save record.
 * The fixture builds one scene holding the service and subscribes to its change event before the
 * test body runs, so every notification lands in two logs: the value passed and the balance read
 * back inside the handler. Tests compare those logs with the balance, and clear the first one
 * after preparing an amount when only later steps should count.
 */
#include "game/economy/CoinsSystem.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace
{

constexpr std::uint64_t MaxCoins = std::numeric_limits<std::uint64_t>::max();

class CoinsSystemTest : public ::testing::Test
{
protected:
    CoinsSystemTest()
    {
        auto& scene = m_Engine.Scenes().CreateScene("Main");
        Coins = &scene.CreateGameObject("Coins").AddComponent<game::CoinsSystem>();
        m_Engine.Scenes().FinishBuilding(scene);
        // Reading the balance inside the handler shows that the new amount is stored before the
        // event goes out; an event raised ahead of the store would log the old balance here.
        Coins->CoinsCountChanged.Subscribe(
            [this](std::uint64_t value)
            {
                Raised.push_back(value);
                SeenInHandler.push_back(Coins->Coins());
            });
    }

    engine::Engine m_Engine;
    game::CoinsSystem* Coins = nullptr;
    std::vector<std::uint64_t> Raised;
    std::vector<std::uint64_t> SeenInHandler;
};

TEST_F(CoinsSystemTest, IsTheServiceInstance)
{
    EXPECT_EQ(game::CoinsSystem::Instance(), Coins);
}

TEST_F(CoinsSystemTest, SetterRaisesOnlyOnChangeWithTheStoredValue)
{
    Coins->SetCoins(0); // the starting balance
    Coins->SetCoins(40);
    Coins->SetCoins(40);
    Coins->SetCoins(7);
    EXPECT_EQ(Raised, (std::vector<std::uint64_t>{40, 7}));
    EXPECT_EQ(SeenInHandler, Raised);
}

TEST_F(CoinsSystemTest, SpendingRules)
{
    Coins->SetCoins(100);
    Raised.clear();

    EXPECT_FALSE(Coins->TryToSpend(101)); // one more than the balance
    EXPECT_EQ(Coins->Coins(), 100u);
    EXPECT_TRUE(Raised.empty());

    EXPECT_TRUE(Coins->TryToSpend(0)); // free: succeeds, no event
    EXPECT_TRUE(Raised.empty());

    EXPECT_TRUE(Coins->TryToSpend(30));
    EXPECT_TRUE(Coins->TryToSpend(70)); // equal to the balance
    EXPECT_EQ(Coins->Coins(), 0u);
    // 100 - 30 leaves 70 and 70 - 70 leaves 0, so each paid purchase raises one event carrying the
    // remaining balance.
    EXPECT_EQ(Raised, (std::vector<std::uint64_t>{70, 0}));

    EXPECT_FALSE(Coins->TryToSpend(1));
}

TEST_F(CoinsSystemTest, AdditionSaturatesAtTheTop)
{
    Coins->SetCoins(MaxCoins - 5);
    Coins->AddCoins(10);
    // Plain 64-bit addition would wrap MaxCoins - 5 + 10 round to 4.
    EXPECT_EQ(Coins->Coins(), MaxCoins);
    Raised.clear();
    Coins->AddCoins(1); // already full: no change, no event
    Coins->AddCoins(0);
    EXPECT_TRUE(Raised.empty());
    EXPECT_EQ(game::SaturatingAdd(3, 4), 7u);
}

TEST_F(CoinsSystemTest, SaveRecordRoundTripsTheFullRangeAndRaisesOnlyOnChange)
{
    Coins->SetCoins(MaxCoins - 1);
    const nlohmann::json json = Coins->Serialize();
    // This amount needs all 64 bits. A double holds only 53 significant bits, so a record passing
    // through one would lose the last digits.
    EXPECT_EQ(json.dump(), "{\"Coins\":18446744073709551614}");

    Raised.clear();
    Coins->Deserialize(nlohmann::json::parse(json.dump()).get<game::CoinsSystem::SaveData>());
    EXPECT_TRUE(Raised.empty()); // same balance: nothing raised

    Coins->Deserialize(
        nlohmann::json::parse("{\"Other\":1,\"Coins\":12}").get<game::CoinsSystem::SaveData>());
    EXPECT_EQ(Coins->Coins(), 12u);
    EXPECT_EQ(Raised, (std::vector<std::uint64_t>{12}));

    // A record without the key reads as an empty balance instead of failing.
    EXPECT_EQ(nlohmann::json::parse("{}").get<game::CoinsSystem::SaveData>().Coins, 0u);
    // A negative balance is no balance: the record (and with it the save file) is refused.
    EXPECT_THROW(nlohmann::json::parse("{\"Coins\":-3}").get<game::CoinsSystem::SaveData>(),
                 game::SaveRecordError);
}

} // namespace
