// The game's real main scene, built from the real assets folder on the
// headless platform (a temp data folder) with the auto-player, and played:
// the first level is won and paid as delivered, the next one starts, and
// nothing is left broken on the way.

#include "GameSceneFixture.h"
#include "app/autoplay/AutoBonuses.h"
#include "app/autoplay/AutoCollect.h"
#include "app/autoplay/AutoPose.h"
#include "app/autoplay/AutoRateUs.h"
#include "app/autoplay/AutoTapper.h"
#include "app/autoplay/AutoTravel.h"
#include "app/autoplay/AutoUpgrades.h"
#include "app/autoplay/AutoWinCollect.h"

#include "engine/input/Input.h"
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
#include "game/ui/CoinsPanel.h"
#include "game/ui/MapScreen.h"
#include "game/ui/RateUsScreen.h"
#include "game/ui/Settings.h"
#include "game/ui/WinScreen.h"

#include <gtest/gtest.h>

#include <functional>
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

// What a keen player does with every popup: collects the offline income and the win screen's reward.
constexpr GameSceneOptions Collecting{.CollectOfflineIncome = true, .CollectWinRewards = true};
// The same, and takes every bonus offered.
constexpr GameSceneOptions CollectingAndTakingBonuses{
    .CollectOfflineIncome = true, .CollectWinRewards = true, .TakeBonuses = true};

class GameSceneTest : public GameSceneFixture
{
};

TEST_F(GameSceneTest, TheFirstLevelIsWonAndPaidAndTheNextStarts)
{
    Build({}, Collecting);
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
    EXPECT_EQ(AutoPlayer<AutoWinCollect>()->Collected(), 1)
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
    // Workers level 5, Strength level 1 in the first world: 1 coin a second away.
    Build(AwayRecord(Away), Collecting);
    auto* panel = Main->FindRoot("AFKIncomePanel");
    ASSERT_NE(panel, nullptr);

    ASSERT_TRUE(Driver.RunUntil([&] { return panel->ActiveSelf(); }, 5.0)) << "the panel was not offered";
    EXPECT_EQ(Stats->LevelsStarted(), 0) << "the level waits for the collection";
    EXPECT_EQ(panel->GetComponent<game::AFKIncomeUI>()->Income(), static_cast<std::uint64_t>(Away));

    ASSERT_TRUE(Driver.RunUntil([&] { return Stats->LevelsStarted() == 1; }, 5.0));
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(AutoPlayer<AutoCollect>()->Collected(), 1);
    Driver.Advance(game::CoinsPanel::LabelHoldSeconds + game::CoinsPanel::LabelLeaveSeconds + 0.1);
    // A keen player takes the triple: three times the income, credited once.
    EXPECT_GE(game::CoinsSystem::Instance()->Coins(), static_cast<std::uint64_t>(3 * Away));
    EXPECT_LT(game::CoinsSystem::Instance()->Coins(), static_cast<std::uint64_t>(4 * Away));
    EXPECT_EQ(game::Prorab::Instance()->Guys().size(), 5u) << "the saved Workers level";
    EXPECT_EQ(LoggedErrors(), "");
}

TEST_F(GameSceneTest, EveryBonusIsOfferedAndTakenWithATapOnItsButton)
{
    Build({}, CollectingAndTakingBonuses);
    const auto* bonuses = AutoPlayer<AutoBonuses>();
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
    Build({}, Collecting);
    EXPECT_EQ(AutoPlayer<AutoBonuses>(), nullptr);
}

// A new game with nothing but taps: the auto-player taps the buttons through
// the platform's event source, the input and the event system, and gets from
// the first level to the second world. Every click of every button of the
// main scene comes with a finger lifting off the screen.
TEST_F(GameSceneTest, ANewGamePlayedOnlyByTapsReachesTheSecondWorld)
{
    Build({}, GameSceneOptions::Unattended());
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
    const std::int32_t firstWorldLevels = worlds->CurrentData().LevelsCount;

    ASSERT_TRUE(Driver.RunUntil([&] { return worlds->CurrentWorldIndex() == 1; }, 25.0 * 60.0))
        << "still in the first world after " << Stats->LevelsPassed() << " wins";
    EXPECT_EQ(clicksWithoutAFinger, 0) << "of " << clicks << " clicks";
    EXPECT_GE(Stats->LevelsPassed(), firstWorldLevels);
    EXPECT_EQ(AutoPlayer<AutoWinCollect>()->Collected(), Stats->LevelsPassed())
        << "every win collected on the win screen";
    EXPECT_GT(AutoPlayer<AutoUpgrades>()->Bought(), 0);
    EXPECT_EQ(AutoPlayer<AutoTravel>()->Unlocked(), 1) << "unlocked on the map";
    EXPECT_EQ(AutoPlayer<AutoRateUs>()->Answered(), 1) << "the prompt after the fifth level";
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
          R"( "Strength": 2}]}, "WorldsController": {"OpenWorldsCount": 1}})",
          Collecting);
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
        HeadlessGameScene game;
        ASSERT_NO_FATAL_FAILURE(game.Build({}, GameSceneOptions::Unattended(c.Pose)));
        const auto* poser = game.AutoPlayer<AutoPoser>();
        ASSERT_NE(poser, nullptr);

        ASSERT_TRUE(game.Driver.RunUntil([&] { return poser->Posed(); }, 600.0));
        game.Driver.Advance(1.0);
        EXPECT_TRUE(c.Showing());
        const int taps = game.AutoPlayer<AutoTapper>()->Taps();
        game.Driver.Advance(10.0);
        EXPECT_TRUE(c.Showing()) << "held";
        EXPECT_EQ(game.AutoPlayer<AutoTapper>()->Taps(), taps) << "no more taps";
    }
}

} // namespace
} // namespace app::test
