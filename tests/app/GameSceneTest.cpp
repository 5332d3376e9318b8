// The game's real main scene, built from the real assets folder on the
// headless platform (a temp data folder) with the auto-player, and played:
// the first level is won and paid as delivered, the next one starts, and
// nothing is left broken on the way.

#include "app/GameScene.h"
#include "app/GameContent.h"
#include "app/GamePlatform.h"
#include "app/PlayStats.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "game/crew/Prorab.h"
#include "game/economy/CoinsSystem.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/WorldsController.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace app::test
{
namespace
{

// Longest the first level of the first world may take with a fresh save (one
// worker, first upgrade levels): well above what it takes today.
constexpr double FirstLevelLimit = 900.0;

class GameSceneTest : public testing::Test
{
protected:
    GameSceneTest()
    {
        std::ostringstream errors;
        std::optional<game::Content> content = LoadGameContent(CW_ASSETS_DIR, errors);
        EXPECT_TRUE(content) << errors.str();
        if (content)
        {
            Main = &BuildGameScene(Engine, *content, GameSceneOptions{.CollectOfflineIncome = true});
            Stats = Main->FindRoot("AutoPlayer")->GetComponent<PlayStats>();
        }
    }

    // Every error line the game and the engine logged.
    std::string LoggedErrors()
    {
        std::string lines;
        for (const platform::LogLine& line : Platform.Log().Lines())
        {
            if (line.Level == platform::LogLevel::Error)
            {
                lines += line.Text + "\n";
            }
        }
        return lines;
    }

    platform::HeadlessPlatform Platform;
    GamePlatform Services{Platform.Services(), true};
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    engine::Scene* Main = nullptr;
    PlayStats* Stats = nullptr;
};

TEST_F(GameSceneTest, TheFirstLevelIsWonAndPaidAndTheNextStarts)
{
    ASSERT_NE(Stats, nullptr);
    auto* controller = game::GameController::Instance();
    auto* levels = game::LevelsSystem::Instance();
    auto* coins = game::CoinsSystem::Instance();
    auto* worlds = game::WorldsController::Instance();
    ASSERT_TRUE(controller && levels && coins && worlds && game::Prorab::Instance());

    std::size_t firstPieces = 0;
    std::string firstBuilding;
    int passed = 0;
    std::uint64_t coinsAtWin = 0;
    std::int64_t deliveredAtWin = 0;
    controller->LevelStarted.Subscribe(
        [&]
        {
            if (firstBuilding.empty() && levels->CurrentLevelInstance() != nullptr)
            {
                firstPieces = levels->CurrentLevelInstance()->Pieces().size();
                firstBuilding = levels->CurrentLevelInstance()->GetGameObject().Name();
            }
        });
    controller->LevelPassed.Subscribe(
        [&]
        {
            ++passed;
            coinsAtWin = coins->Coins();
            deliveredAtWin = Stats->LevelPiecesDelivered();
        });

    // The world scene loads behind the splash, the building flies in, the crew goes out.
    ASSERT_TRUE(Driver.RunUntil([&] { return Stats->LevelsStarted() == 1; }, 10.0));
    EXPECT_EQ(Engine.Scenes().Find(worlds->CurrentData().Name) != nullptr, true)
        << "the current world's scene is loaded beside the main scene";
    EXPECT_FALSE(game::Prorab::Instance()->Guys().empty());
    EXPECT_GT(firstPieces, 0u);
    EXPECT_NE(engine::ui::Camera::Main(), nullptr);

    ASSERT_TRUE(Driver.RunUntil([&] { return passed > 0; }, FirstLevelLimit))
        << "the first level was not won";
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(deliveredAtWin, static_cast<std::int64_t>(firstPieces))
        << "every piece of the building delivered";
    EXPECT_EQ(coinsAtWin, static_cast<std::uint64_t>(game::Prorab::CoinsPerPiece) * deliveredAtWin)
        << "5 coins a piece in the first world";
    EXPECT_EQ(worlds->CurrentWorldIndex(), 0);

    // The auto-player plays the next level: the world's next building, a fresh crew.
    ASSERT_TRUE(Driver.RunUntil([&] { return Stats->LevelsStarted() == 2; }, 10.0));
    EXPECT_EQ(passed, 1) << "one win, raised once";
    EXPECT_EQ(levels->TotalLevelNumber(), 2);
    ASSERT_NE(levels->CurrentLevelInstance(), nullptr);
    EXPECT_NE(levels->CurrentLevelInstance()->GetGameObject().Name(), firstBuilding);
    EXPECT_FALSE(game::Prorab::Instance()->Guys().empty());
    EXPECT_FALSE(game::SceneLoader::Instance()->SplashShown()) << "the splash went once the world had loaded";

    Driver.Advance(30.0); // the second level under way
    EXPECT_GT(Stats->LevelPiecesDelivered(), 0);
    EXPECT_EQ(LoggedErrors(), "");
}

} // namespace
} // namespace app::test
