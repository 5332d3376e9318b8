// The game's real main scene, built from the real assets folder on the
// headless platform (a temp data folder) with the auto-player, and played:
// the first level is won and paid as delivered, the next one starts, and
// nothing is left broken on the way.

#include "app/scene/GameScene.h"
#include "app/autoplay/AutoBonuses.h"
#include "app/autoplay/AutoCollect.h"
#include "app/autoplay/AutoPose.h"
#include "app/autoplay/AutoRateUs.h"
#include "app/autoplay/AutoTapper.h"
#include "app/autoplay/AutoTravel.h"
#include "app/autoplay/AutoUpgrades.h"
#include "app/autoplay/AutoWinCollect.h"
#include "app/autoplay/PlayStats.h"
#include "app/run/GamePlatform.h"
#include "app/scene/GameContent.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "game/bonuses/DoubleProfitBonusController.h"
#include "game/bonuses/DoubleSpeedBonusController.h"
#include "game/bonuses/SquadBonusController.h"
#include "game/bonuses/VIPBonusController.h"
#include "game/crew/Prorab.h"
#include "game/economy/AFKIncomeUI.h"
#include "game/economy/CoinsSystem.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/ProgressReset.h"
#include "game/persistence/SaveFileStore.h"
#include "game/ui/CoinsPanel.h"
#include "game/ui/MapScreen.h"
#include "game/ui/RateUsScreen.h"
#include "game/ui/Settings.h"
#include "game/ui/WinScreen.h"
#include "platform/common/Ticks.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace app::test
{
namespace
{

// Longest the first level of the first world may take with a fresh save (one
// worker, first upgrade levels): well above what it takes today.
constexpr double FirstLevelLimit = 900.0;

bool WinShown()
{
    const auto* win = engine::Engine::Current().Scenes().FindFirstActive<game::WinScreen>();
    return win != nullptr && win->Shown();
}
bool MapOpen()
{
    const auto* map = engine::Engine::Current().Scenes().FindFirstActive<game::MapScreen>();
    return map != nullptr && !map->InTransit();
}
bool SettingsOpen()
{
    const auto* settings = engine::Engine::Current().Scenes().FindFirstActive<game::Settings>();
    return settings != nullptr && settings->Shown();
}

class GameSceneTest : public testing::Test
{
protected:
    // Builds and wakes the main scene, starting from the save `record` (empty: a fresh game).
    void Build(const std::string& record = {}, bool takeBonuses = false)
    {
        if (!record.empty())
        {
            ASSERT_TRUE(game::SaveFileStore::FromPlatform().Write(record));
        }
        Build(GameSceneOptions{
            .CollectOfflineIncome = true, .CollectWinRewards = true, .TakeBonuses = takeBonuses});
    }
    void Build(const GameSceneOptions& options)
    {
        std::ostringstream errors;
        std::optional<game::Content> content = LoadGameContent(CW_ASSETS_DIR, errors);
        ASSERT_TRUE(content) << errors.str();
        Main = &BuildGameScene(Engine, *content, options);
        Stats = Main->FindRoot("AutoPlayer")->GetComponent<PlayStats>();
        ASSERT_NE(Stats, nullptr);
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
    Build();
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
    EXPECT_EQ(Main->FindRoot("AutoPlayer")->GetComponent<AutoWinCollect>()->Collected(), 1)
        << "the next level came through the win screen's collect button";
    EXPECT_EQ(levels->TotalLevelNumber(), 2);
    ASSERT_NE(levels->CurrentLevelInstance(), nullptr);
    EXPECT_NE(levels->CurrentLevelInstance()->GetGameObject().Name(), firstBuilding);
    EXPECT_FALSE(game::Prorab::Instance()->Guys().empty());
    EXPECT_FALSE(game::SceneLoader::Instance()->SplashShown()) << "the splash went once the world had loaded";

    Driver.Advance(30.0); // the second level under way
    EXPECT_GT(Stats->LevelPiecesDelivered(), 0);
    EXPECT_EQ(LoggedErrors(), "");
}

// Saved progress ten minutes old: the offline income is offered on the real
// panel before the first level, the auto-player taps its triple collect, the coin counter
// credits it, and the level goes on.
TEST_F(GameSceneTest, OfflineIncomeIsOfferedCollectedAndCreditedBeforeTheLevel)
{
    constexpr std::int64_t Away = 600; // seconds
    const std::int64_t leaveTime = Platform.Clock().NowTicks() - Away * platform::TicksPerSecond;
    // Workers level 5, Strength level 1 in the first world: 1 coin a second away.
    Build(R"({"UpgradeSystem": {"WorldUpgrades": [{"WorldName": "Village", "Speed": 0, "Workers": 4,)"
          R"( "Strength": 0}]}, "AFKIncome": {"LeaveTime": )" +
          std::to_string(leaveTime) + "}}");
    auto* panel = Main->FindRoot("AFKIncomePanel");
    ASSERT_NE(panel, nullptr);

    ASSERT_TRUE(Driver.RunUntil([&] { return panel->ActiveSelf(); }, 5.0)) << "the panel was not offered";
    EXPECT_EQ(Stats->LevelsStarted(), 0) << "the level waits for the collection";
    EXPECT_EQ(panel->GetComponent<game::AFKIncomeUI>()->Income(), static_cast<std::uint64_t>(Away));

    ASSERT_TRUE(Driver.RunUntil([&] { return Stats->LevelsStarted() == 1; }, 5.0));
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(Main->FindRoot("AutoPlayer")->GetComponent<AutoCollect>()->Collected(), 1);
    Driver.Advance(game::CoinsPanel::LabelHoldSeconds + game::CoinsPanel::LabelLeaveSeconds + 0.1);
    // A keen player takes the triple: three times the income, credited once.
    EXPECT_GE(game::CoinsSystem::Instance()->Coins(), static_cast<std::uint64_t>(3 * Away));
    EXPECT_LT(game::CoinsSystem::Instance()->Coins(), static_cast<std::uint64_t>(4 * Away));
    EXPECT_EQ(game::Prorab::Instance()->Guys().size(), 5u) << "the saved Workers level";
    EXPECT_EQ(LoggedErrors(), "");
}

TEST_F(GameSceneTest, EveryBonusIsOfferedAndTakenWithATapOnItsButton)
{
    Build({}, true);
    const auto* bonuses = Main->FindRoot("AutoPlayer")->GetComponent<AutoBonuses>();
    ASSERT_NE(bonuses, nullptr);
    auto* speed = game::DoubleSpeedBonusController::Instance();
    auto* profit = game::DoubleProfitBonusController::Instance();
    auto* squad = game::SquadBonusController::Instance();
    auto* vip = game::VIPBonusController::Instance();
    ASSERT_TRUE(speed && profit && squad && vip);
    EXPECT_FALSE(speed->Shown() || profit->Shown() || squad->Shown() || vip->Shown());

    int fastSteps = 0;
    bool profitSeen = false;
    std::size_t largestSquad = 0;
    ASSERT_TRUE(Driver.RunUntil(
        [&]
        {
            fastSteps += speed->BonusActive() ? 1 : 0;
            profitSeen = profitSeen || profit->BonusActive();
            largestSquad = std::max(largestSquad, squad->Guys().size());
            return bonuses->SquadTaken() > 0 && bonuses->DoubleSpeedTaken() > 0 && bonuses->VIPTaken() > 0;
        },
        300.0));
    EXPECT_GT(bonuses->DoubleProfitTaken(), 0);
    EXPECT_TRUE(profitSeen);
    EXPECT_GT(fastSteps, 0);
    EXPECT_EQ(bonuses->VIPTaken(), 1);
    EXPECT_TRUE(squad->BonusActive());
    EXPECT_GT(largestSquad, 0u) << "the squad went out";
    EXPECT_EQ(LoggedErrors(), "");
}

TEST_F(GameSceneTest, WithAPlayerNothingTakesTheBonusesForThem)
{
    Build();
    EXPECT_EQ(Main->FindRoot("AutoPlayer")->GetComponent<AutoBonuses>(), nullptr);
}

// A new game with nothing but taps: the auto-player taps the buttons through
// the platform's event source, the input and the event system, and gets from
// the first level to the second world. Every click of every button of the
// main scene comes with a finger lifting off the screen.
TEST_F(GameSceneTest, ANewGamePlayedOnlyByTapsReachesTheSecondWorld)
{
    Build(GameSceneOptions::Unattended());
    int clicks = 0;
    int clicksWithoutAFinger = 0;
    std::vector<engine::ui::Button*> buttons;
    for (const auto& root : Main->Roots())
    {
        buttons.clear();
        root->GetComponentsInChildren(buttons, true);
        for (engine::ui::Button* button : buttons)
        {
            button->OnClick.Subscribe(
                [&]
                {
                    ++clicks;
                    const engine::Input* input = engine::Input::TryCurrent();
                    const bool lifted = input != nullptr && input->TouchCount() == 1 &&
                                        input->GetTouch(0).Phase == engine::TouchPhase::Ended;
                    clicksWithoutAFinger += lifted ? 0 : 1;
                });
        }
    }
    auto* worlds = game::WorldsController::Instance();
    ASSERT_NE(worlds, nullptr);
    const engine::GameObject* player = Main->FindRoot("AutoPlayer");
    const std::int32_t firstWorldLevels = worlds->CurrentData().LevelsCount;

    ASSERT_TRUE(Driver.RunUntil([&] { return worlds->CurrentWorldIndex() == 1; }, 25.0 * 60.0))
        << "still in the first world after " << Stats->LevelsPassed() << " wins";
    EXPECT_EQ(clicksWithoutAFinger, 0) << "of " << clicks << " clicks";
    EXPECT_GE(Stats->LevelsPassed(), firstWorldLevels);
    EXPECT_EQ(player->GetComponent<AutoWinCollect>()->Collected(), Stats->LevelsPassed())
        << "every win collected on the win screen";
    EXPECT_GT(player->GetComponent<AutoUpgrades>()->Bought(), 0);
    EXPECT_EQ(player->GetComponent<AutoTravel>()->Unlocked(), 1) << "unlocked on the map";
    EXPECT_EQ(player->GetComponent<AutoRateUs>()->Answered(), 1) << "the prompt after the fifth level";
    ASSERT_NE(game::RateUsScreen::Instance(), nullptr);
    EXPECT_EQ(game::RateUsScreen::Instance()->Status(), 0) << "answered \"Excellent\"";
    EXPECT_EQ(Platform.App().OpenedUris(), std::vector<std::string>{game::RateUsScreen::StoreUri});
    EXPECT_EQ(LoggedErrors(), "");
}

// Progress cleared in the second world while the crew carries pieces: the
// crew goes at once, so nothing it still holds is paid into the new game or
// counted towards its first level.
TEST_F(GameSceneTest, ClearingProgressMidLevelLeavesNothingOfTheOldCrew)
{
    Build(R"({"UpgradeSystem": {"WorldUpgrades": [{"WorldName": "Harbor", "Speed": 2, "Workers": 4,)"
          R"( "Strength": 2}]}, "WorldsController": {"OpenWorldsCount": 1}})");
    int passed = 0;
    game::GameController::Instance()->LevelPassed.Subscribe([&] { ++passed; });
    ASSERT_TRUE(Driver.RunUntil([&] { return Stats->LevelsStarted() == 1; }, 10.0));
    Driver.Advance(12.0); // the crew is at work
    ASSERT_EQ(game::WorldsController::Instance()->CurrentWorldIndex(), 1);
    ASSERT_FALSE(game::Prorab::Instance()->Guys().empty());

    game::ClearProgress();
    EXPECT_TRUE(game::Prorab::Instance()->Guys().empty()) << "the old crew goes at once";
    ASSERT_TRUE(Driver.RunUntil([&] { return Stats->LevelsStarted() == 2; }, 10.0));
    EXPECT_EQ(game::WorldsController::Instance()->CurrentWorldIndex(), 0);
    EXPECT_EQ(game::CoinsSystem::Instance()->Coins(), 0u) << "nothing of the old crew was paid";
    EXPECT_EQ(passed, 0);
    const game::LevelsSystem::WorldState* first =
        game::LevelsSystem::Instance()->FindState(game::WorldsController::Instance()->CurrentData().Name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(
        first->CurrentLevelPiecesCount,
        static_cast<std::int32_t>(game::LevelsSystem::Instance()->CurrentLevelInstance()->PiecesCount()))
        << "the new level starts whole";
    EXPECT_EQ(LoggedErrors(), "");
}

// For the README's pictures: the auto-player plays until it can take the
// pose, takes it with taps, and then taps nothing more, so the screen stays.
TEST(GameScenePoseTest, EachPoseStopsOnItsScreenAndHoldsIt)
{
    struct Case
    {
        AutoPose Pose;
        std::function<bool()> Showing;
    };
    const Case cases[] = {
        {AutoPose::Level,
         [] { return !WinShown() && game::LevelsSystem::Instance()->TotalLevelNumber() == 2; }},
        {AutoPose::Win, [] { return game::LevelsSystem::Instance()->TotalLevelNumber() == 2 && WinShown(); }},
        {AutoPose::Map, [] { return MapOpen(); }},
        {AutoPose::Settings, [] { return SettingsOpen(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.Pose));
        platform::HeadlessPlatform platform;
        const GamePlatform services{platform.Services(), true};
        engine::Engine engine;
        engine::HeadlessDriver driver{engine};
        std::ostringstream errors;
        std::optional<game::Content> content = LoadGameContent(CW_ASSETS_DIR, errors);
        ASSERT_TRUE(content) << errors.str();
        engine::Scene& main = BuildGameScene(engine, *content, GameSceneOptions::Unattended(c.Pose));
        const auto* poser = main.FindRoot("AutoPlayer")->GetComponent<AutoPoser>();
        ASSERT_NE(poser, nullptr);

        ASSERT_TRUE(driver.RunUntil([&] { return poser->Posed(); }, 600.0));
        driver.Advance(1.0);
        EXPECT_TRUE(c.Showing());
        const int taps = main.FindRoot("AutoPlayer")->GetComponent<AutoTapper>()->Taps();
        driver.Advance(10.0);
        EXPECT_TRUE(c.Showing()) << "held";
        EXPECT_EQ(main.FindRoot("AutoPlayer")->GetComponent<AutoTapper>()->Taps(), taps) << "no more taps";
    }
}

} // namespace
} // namespace app::test
