// The first minute of a new game, played by the auto-player's taps on the
// real main scene: the first coin and the first affordable upgrade come
// early, the hand points at that upgrade until one is bought, and the bar
// over the buttons counts the building's pieces down.

#include "GameSceneFixture.h"
#include "app/autoplay/AutoUpgrades.h"

#include "engine/ui/Text.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/LevelsSystem.h"
#include "game/ui/BuildingProgress.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeHint.h"

#include <string>

namespace app::test
{
namespace
{

class FirstMinuteTest : public GameSceneFixture
{
protected:
    void Build(const std::string& record = {})
    {
        ASSERT_NO_FATAL_FAILURE(GameSceneFixture::Build(record, GameSceneOptions::Unattended()));
        Upgrades = AutoPlayer<AutoUpgrades>();
        Hint = Find<game::UpgradeHint>();
        Bar = Find<game::BuildingProgress>();
        ASSERT_TRUE(Stats && Upgrades && Hint && Bar);
    }

    AutoUpgrades* Upgrades = nullptr;
    game::UpgradeHint* Hint = nullptr;
    game::BuildingProgress* Bar = nullptr;
};

TEST_F(FirstMinuteTest, CoinUpgradeHandAndPiecesLeft)
{
    Build();
    auto* levels = game::LevelsSystem::Instance();
    ASSERT_TRUE(Driver.RunUntil([&] { return levels->CurrentLevelInstance() != nullptr; }, 10.0));
    const std::int32_t pieces = levels->CurrentLevelInstance()->PiecesCount();
    engine::GameObject& bar = Bar->GetGameObject().GetTransform().Find("BuildingProgress")->GetGameObject();
    const auto barText = [&] { return bar.GetComponentInChildren<engine::ui::Text>()->GetText(); };

    // Nothing affordable yet: no hand. The bar shows the whole building.
    ASSERT_TRUE(Driver.RunUntil([&] { return bar.ActiveSelf(); }, 5.0));
    EXPECT_EQ(barText(), game::BuildingProgress::LeftText(pieces));
    EXPECT_TRUE(Hint->Waiting());
    EXPECT_EQ(Hint->Target(), nullptr);

    ASSERT_TRUE(Driver.RunUntil([&] { return Stats->FirstCoinAt() >= 0.0; }, 10.0)) << "no coin in 10 s";
    Driver.Frames(1); // the bar reads the count in its frame update
    EXPECT_EQ(barText(), game::BuildingProgress::LeftText(
                             pieces - static_cast<std::int32_t>(Stats->LevelPiecesDelivered())));

    // The first affordable upgrade: the hand points at it (it pulses), until the purchase.
    ASSERT_TRUE(
        Driver.RunUntil([&] { return Hint->Target() != nullptr; }, 30.0 - Engine.GetTime().GameTime()))
        << "no upgrade affordable in 30 s";
    EXPECT_LE(Upgrades->FirstAffordableAt(), 30.0);
    EXPECT_TRUE(Hint->Target()->LastCanUpgrade());
    ASSERT_TRUE(Driver.RunUntil([&] { return Upgrades->Bought() > 0; }, 5.0));
    Driver.Frames(1);
    EXPECT_FALSE(Hint->Waiting());
    EXPECT_EQ(Hint->Target(), nullptr);

    // Gone for good: later affordable upgrades get no hand.
    Driver.Advance(30.0);
    EXPECT_EQ(Hint->Target(), nullptr);
}

// A continued game (an upgrade bought before) gets no hand.
TEST_F(FirstMinuteTest, NoHandInAContinuedGame)
{
    Build(R"({"UpgradeSystem": {"WorldUpgrades": [{"WorldName": "Village", "Speed": 1, "Workers": 0,)"
          R"( "Strength": 0}]}})");
    Driver.Advance(40.0);
    EXPECT_FALSE(Hint->Waiting());
    EXPECT_EQ(Hint->Target(), nullptr);
}

} // namespace
} // namespace app::test
