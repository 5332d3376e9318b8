/*
 * Checks that coins, upgrades and offline income take their worlds from a live WorldsController.
 * The fixture puts the services in one scene, OpenUpTo moves the controller to another world, and
 * the tests read the effect back through the free functions, the upgrade levels and the income
 * rates. No event announces the move, so the upgrades must look up the current world when they are
 * read.
 */
#include "EconomyFixture.h"

#include "game/economy/AFKIncome.h"
#include "game/flow/WorldsController.h"

namespace
{

// The economy over the real worlds service: worlds "A", "B", "C".
class WorldsAccessTest : public ::testing::Test
{
protected:
    WorldsAccessTest()
    {
        auto& scene = Engine.Scenes().CreateScene("Main");
        Worlds = &scene.CreateGameObject("WorldsController").AddComponent<game::WorldsController>();
        std::vector<game::WorldData> worlds(3);
        worlds[0].Name = "A";
        worlds[1].Name = "B";
        worlds[2].Name = "C";
        Worlds->SetWorlds(std::move(worlds));
        Coins = &scene.CreateGameObject("CoinsSystem").AddComponent<game::CoinsSystem>();
        Upgrades = &scene.CreateGameObject("UpgradeSystem").AddComponent<game::UpgradeSystem>();
        Upgrades->SetData(
            game::UpgradeData({economy_test::Tables("A", 3, 10, 10), economy_test::Tables("B", 1, 1, 1),
                               economy_test::Tables("C", 5, 5, 5)}));
        Afk = &scene.CreateGameObject("AFKIncome").AddComponent<game::AFKIncome>();
        Engine.Scenes().FinishBuilding(scene);
    }

    // Reading the saved open-world index makes that world current too.
    void OpenUpTo(std::int32_t index)
    {
        game::WorldsController::SaveData record;
        // The field takes an index in spite of its name: 2 makes C both the current and the last
        // open world.
        record.OpenWorldsCount = index;
        Worlds->Deserialize(record);
    }

    engine::Engine Engine;
    game::WorldsController* Worlds = nullptr;
    game::CoinsSystem* Coins = nullptr;
    game::UpgradeSystem* Upgrades = nullptr;
    game::AFKIncome* Afk = nullptr;
};

TEST_F(WorldsAccessTest, AnswersFromTheWorldsService)
{
    EXPECT_EQ(game::CurrentWorldName(), "A");
    EXPECT_EQ(game::LastOpenWorldIndex(), 0);
    EXPECT_EQ(game::WorldIndexByName("C"), 2);
    EXPECT_EQ(game::WorldIndexByName("Gone"), -1);
    OpenUpTo(2);
    EXPECT_EQ(game::CurrentWorldName(), "C");
    EXPECT_EQ(game::LastOpenWorldIndex(), 2);
}

TEST_F(WorldsAccessTest, UpgradesFollowAChangeOfWorldWithoutAnEvent)
{
    Coins->SetCoins(1000);
    ASSERT_TRUE(Upgrades->TryUpgradeWorkers());
    EXPECT_EQ(Upgrades->WorkersLevel(), 2);
    EXPECT_FLOAT_EQ(Upgrades->Speed(), 1.0f);

    OpenUpTo(1); // B: single-step tables
    EXPECT_EQ(Upgrades->WorkersLevel(), 1);
    EXPECT_TRUE(Upgrades->WorkersMax());
    EXPECT_EQ(Afk->GetIncome("A"), 5u); // 2 x 0.2 x 1 x 1, raised to 5

    OpenUpTo(0);
    EXPECT_EQ(Upgrades->WorkersLevel(), 2);
    // Stored steps count from 0, so the 1 here is workers level 2. B was visited above and has a
    // record of zeros; C was not and has none.
    EXPECT_EQ(Upgrades->WorldsUpgrade(),
              (std::vector<game::UpgradeSystem::WorldUpgradeState>{{"A", 0, 1, 0}, {"B", 0, 0, 0}}));
}

TEST_F(WorldsAccessTest, OtherWorldRatesUseTheirPositionInTheList)
{
    // C is second among these records but third in the worlds list. Its factor of 100 comes from
    // the list position, 2. A's product is only 1 and is raised to the minimum of 5.
    Upgrades->Deserialize({{{"A", 0, 4, 0}, {"C", 0, 4, 0}}});
    EXPECT_EQ(Afk->GetIncome("A"), 5u);   // 5 x 0.2 x 1 x 1
    EXPECT_EQ(Afk->GetIncome("C"), 100u); // 5 x 0.2 x 1 x 100
}

} // namespace
