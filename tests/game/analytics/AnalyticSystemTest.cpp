/*
 * Plays short stretches of the game and checks what reaches the analytics service and the social
 * SDK. The fixture adds the reporting components to a built scene; the tests then start play, win
 * levels, change world, answer the rating screen or pause the app, and read the events that the
 * recording platform kept. Besides names and parameters they check when events are flushed, and
 * what happens when the service fails or an event can't be built.
 */
#include "../flow/FlowFixture.h"

#include "game/analytics/AnalyticSystem.h"
#include "game/analytics/SocialSdkManager.h"
#include "game/ui/RateUsScreen.h"

namespace
{

using platform::AnalyticsParameter;
using Params = std::vector<AnalyticsParameter>;

class AnalyticsFixture : public flowtest::FlowFixture
{
public:
    // Call this before Start() or StartAndPlay(); Analytics and RateUs stay null until it has run.
    void BuildWithAnalytics(const std::vector<flowtest::WorldSpec>& specs)
    {
        Build(specs);
        Analytics = &Main.CreateGameObject("AnalyticSystem").AddComponent<game::AnalyticSystem>();
        Main.CreateGameObject("SocialSdkManager").AddComponent<game::SocialSdkManager>();
        RateUs = &Main.CreateGameObject("RateUs").AddComponent<game::RateUsScreen>();
    }

    const std::vector<platform::RecordingAnalytics::Recorded>& Events()
    {
        return Platform.Analytics().Events();
    }

    game::AnalyticSystem* Analytics = nullptr;
    game::RateUsScreen* RateUs = nullptr;
};

TEST_F(AnalyticsFixture, FirstLevelStartAndWinAreReportedAndFlushed)
{
    BuildWithAnalytics({{"Town", 5, 0, {3, 3}}});
    StartAndPlay();

    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].Name, "level_start");
    EXPECT_EQ(Events()[0].Parameters, (Params{{"level_name", "[1]Town_TownBuilding0"}, {"level_count", 1}}));
    EXPECT_TRUE(Events()[0].Flushed);

    // 7.6 tells truncation from rounding, which would give 8.
    Driver.Advance(7.6); // whole seconds are truncated: 7
    Controller->WinLevel();
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[1].Name, "level_finish");
    EXPECT_EQ(
        Events()[1].Parameters,
        (Params{
            {"level_name", "[1]Town_TownBuilding0"}, {"level_count", 1}, {"result", "win"}, {"time", 7}}));
    EXPECT_TRUE(Events()[1].Flushed);
}

TEST_F(AnalyticsFixture, ChangingWorldReportsTheLevelBeingLeft)
{
    BuildWithAnalytics({{"A", 5, 0, {3}}, {"B", 5, 0, {4}}});
    StartAndPlay();
    for (int i = 0; i < 4; ++i)
    {
        Controller->WinLevel(); // level 5 of world A, 4 levels won in all
    }
    ASSERT_TRUE(Worlds->UnlockNextWorld(true));
    Driver.Advance(3.9);
    // Counted after the wins and the unlock, so the check below sees just what ChangeWorld()
    // itself adds: one event for the level in A and none yet for B.
    const std::size_t before = Events().size();

    ASSERT_TRUE(Worlds->ChangeWorld("B"));
    ASSERT_EQ(Events().size(), before + 1);
    const auto& left = Events().back();
    EXPECT_EQ(left.Name, "level_finish");
    ASSERT_EQ(left.Parameters.size(), 4u);
    // The name carries [4] while level_count is 5, in line with LevelID(true), which gives a
    // number one lower than LevelID(false).
    EXPECT_EQ(left.Parameters[0], (AnalyticsParameter{"level_name", "[4]A_ABuilding0"}));
    EXPECT_EQ(left.Parameters[1], (AnalyticsParameter{"level_count", 5}));
    EXPECT_EQ(left.Parameters[2], (AnalyticsParameter{"result", "change_world"}));
    EXPECT_EQ(left.Parameters[3], (AnalyticsParameter{"time", 3})) << "whole seconds since the level started";
    EXPECT_TRUE(left.Flushed);
}

TEST_F(AnalyticsFixture, RateUsAnswersAreReportedWithoutAFlush)
{
    BuildWithAnalytics({{"Town", 5, 0, {3}}});
    StartAndPlay();
    const std::size_t before = Events().size();
    // Taken after play has started, so the flush that came with level_start doesn't count against
    // the rating answers.
    const int flushes = Platform.Analytics().FlushCalls();
    RateUs->Close(true);
    RateUs->Close(false);

    ASSERT_EQ(Events().size(), before + 2);
    EXPECT_EQ(Events()[before].Name, "rate_us");
    EXPECT_EQ(Events()[before].Parameters, (Params{{"rate_result", 5}}));
    EXPECT_EQ(Events()[before + 1].Parameters, (Params{{"rate_result", 0}}));
    EXPECT_FALSE(Events().back().Flushed);
    EXPECT_EQ(Platform.Analytics().FlushCalls(), flushes);

    // ...but they are sent when the app goes to the background or quits.
    Engine.NotifyApplicationPause(true);
    EXPECT_TRUE(Events().back().Flushed);
    // The app resumes and a new unflushed answer is added, so the last check depends on the quit
    // alone and not on the flush made by the pause.
    Engine.NotifyApplicationPause(false);
    RateUs->Close(true);
    Engine.NotifyApplicationQuit();
    EXPECT_TRUE(Events().back().Flushed);
}

TEST_F(AnalyticsFixture, LevelIdDropsEveryCloneMark)
{
    BuildWithAnalytics({{"Town", 5, 0, {3}}});
    StartAndPlay();
    // Renaming the live level instance is enough, since LevelID() reads the object's current name.
    // Both marks and the spaces before them go, leaving "House"; passing true lowers the number
    // from 1 to 0 on the first level.
    Levels->CurrentLevelInstance()->GetGameObject().SetName("House (Clone) (Clone)");
    EXPECT_EQ(Analytics->LevelID(false), "[1]Town_House");
    EXPECT_EQ(Analytics->LevelID(true), "[0]Town_House");
}

TEST_F(AnalyticsFixture, AFailingServiceIsOneErrorLineAndTheGameGoesOn)
{
    BuildWithAnalytics({{"Town", 5, 0, {3, 3}}});
    // Set before play starts so that level_start fails too. Each of the two failed events leaves
    // one error line quoting its name, and neither is recorded.
    Platform.Analytics().SetFailing(true);
    StartAndPlay();
    Controller->WinLevel();

    EXPECT_TRUE(Events().empty());
    std::vector<std::string> errors;
    for (const platform::LogLine& line : Platform.Log().Lines())
    {
        // Other log levels are skipped, so ordinary messages can't upset the count.
        if (line.Level == platform::LogLevel::Error)
        {
            errors.push_back(line.Text);
        }
    }
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"level_start\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"level_finish\""), std::string::npos) << errors[1];
}

TEST_F(AnalyticsFixture, AnEventThatCannotBeBuiltIsDroppedSilently)
{
    BuildWithAnalytics({{"Town", 5, 0, {3}}});
    // Start() is used here instead of StartAndPlay(), so the win comes with no building to name in
    // the event. Unlike a failing service, this leaves the log empty as well.
    Start();
    Controller->WinLevel(); // before any building stands
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Platform.Log().Lines().empty());
}

TEST_F(AnalyticsFixture, SocialSdkStartsOnceAndActivatesOnEveryReturnToTheForeground)
{
    BuildWithAnalytics({{"Town", 5, 0, {3}}});
    // Must come before Start(): it holds back the SDK's completion until Complete() is called,
    // which lets the test look at the state between the initialize call and readiness.
    Platform.SocialSdk().SetDeferred(true);
    Start();
    EXPECT_EQ(Platform.SocialSdk().InitializeCalls(), 1);
    EXPECT_EQ(Platform.SocialSdk().Activations(), 0) << "not until the SDK is ready";
    Platform.SocialSdk().Complete();
    EXPECT_EQ(Platform.SocialSdk().Activations(), 1);

    Engine.NotifyApplicationPause(true);
    EXPECT_EQ(Platform.SocialSdk().Activations(), 1) << "pausing reports nothing";
    // Returning to the foreground activates again, 1 + 1 = 2, but doesn't initialize a second
    // time.
    Engine.NotifyApplicationPause(false);
    EXPECT_EQ(Platform.SocialSdk().Activations(), 2);
    EXPECT_EQ(Platform.SocialSdk().InitializeCalls(), 1);
}

} // namespace
