#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/routine/Waits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct Host : engine::Component
{
};

struct RoutineTest : ::testing::Test
{
    std::vector<std::string> Steps;
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    Host* Owner = nullptr;

    void SetUp() override
    {
        engine::Scene& scene = Engine.Scenes().CreateScene("Main");
        Owner = &scene.CreateGameObject("host").AddComponent<Host>();
        Engine.Scenes().FinishBuilding(scene);
    }

    double Now() const { return const_cast<engine::Engine&>(Engine).GetTime().GameTime(); }
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstSuspension)
{
    auto routine = [&]() -> engine::Routine {
        Steps.push_back("begin");
        co_await engine::WaitForNextFrame{};
        Steps.push_back("after frame");
    };
    Owner->StartRoutine(routine());
    EXPECT_EQ(Steps, (std::vector<std::string>{"begin"}));
    Driver.Frames(1);
    EXPECT_EQ(Steps, (std::vector<std::string>{"begin", "after frame"}));
    EXPECT_EQ(Engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitsForGameTimeRealTimeAndConditions)
{
    double resumedAt = -1;
    double realResumedAt = -1;
    bool flag = false;
    bool conditionMet = false;
    // A coroutine lambda's captures live in the lambda object: keep it alive.
    auto gameWait = [&]() -> engine::Routine {
        co_await engine::WaitForSeconds(0.5);
        resumedAt = Now();
    };
    auto realWait = [&]() -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(0.5);
        realResumedAt = Engine.GetTime().RealTime();
    };
    auto conditionWait = [&]() -> engine::Routine {
        co_await engine::WaitUntil([&] { return flag; });
        conditionMet = true;
    };
    Owner->StartRoutine(gameWait());
    Owner->StartRoutine(realWait());
    Owner->StartRoutine(conditionWait());

    Engine.GetTime().SetTimeScale(0.0f);
    Driver.Advance(1.0);
    EXPECT_LT(resumedAt, 0) << "game time stands still at time scale 0";
    EXPECT_NEAR(realResumedAt, 0.5, 1.0 / 60 + 1e-9) << "real time ignores the time scale";
    Engine.GetTime().SetTimeScale(1.0f);
    Driver.Advance(0.6);
    EXPECT_GE(resumedAt, 0.5);
    EXPECT_LT(resumedAt, 0.5 + 1.5 / 60);

    EXPECT_FALSE(conditionMet);
    flag = true;
    Driver.Frames(1);
    EXPECT_TRUE(conditionMet);
}

TEST_F(RoutineTest, AwaitsTweensAndOtherRoutines)
{
    engine::GameObject& mover = Owner->GetGameObject();
    auto child = [&]() -> engine::Routine {
        Steps.push_back("child");
        co_await engine::WaitForSeconds(0.25);
        Steps.push_back("child done");
    };
    auto parent = [&]() -> engine::Routine {
        co_await Engine.Tweens().Move(mover, glm::vec3(1, 0, 0), 0.5f);
        Steps.push_back("tween done");
        co_await child();
        Steps.push_back("parent done");
    };
    Owner->StartRoutine(parent());
    Driver.Advance(0.4);
    EXPECT_TRUE(Steps.empty());
    Driver.Advance(0.2);
    EXPECT_EQ(Steps, (std::vector<std::string>{"tween done", "child"}));
    EXPECT_EQ(mover.GetTransform().Position(), glm::vec3(1, 0, 0));
    Driver.Advance(0.3);
    EXPECT_EQ(Steps, (std::vector<std::string>{"tween done", "child", "child done", "parent done"}));

    // A killed tween also ends the wait.
    Steps.clear();
    engine::Tween tween = Engine.Tweens().Move(mover, glm::vec3(5, 0, 0), 10.0f);
    auto awaitKilled = [&]() -> engine::Routine {
        co_await tween;
        Steps.push_back("after kill");
    };
    Owner->StartRoutine(awaitKilled());
    Driver.Frames(2);
    tween.Kill();
    Driver.Frames(1);
    EXPECT_EQ(Steps, (std::vector<std::string>{"after kill"}));

    // Waiting on a routine started elsewhere.
    Steps.clear();
    auto shortWait = []() -> engine::Routine { co_await engine::WaitForSeconds(0.2); };
    engine::RoutineHandle other = Owner->StartRoutine(shortWait());
    auto awaitOther = [&]() -> engine::Routine {
        co_await other;
        Steps.push_back("other ended");
    };
    Owner->StartRoutine(awaitOther());
    Driver.Advance(0.1);
    EXPECT_TRUE(Steps.empty());
    Driver.Advance(0.2);
    EXPECT_EQ(Steps, (std::vector<std::string>{"other ended"}));
}

TEST_F(RoutineTest, StoppingFromInsideTakesEffectAtTheNextSuspension)
{
    auto stopper = [&]() -> engine::Routine {
        Steps.push_back("one");
        co_await engine::WaitForNextFrame{};
        Owner->StopAllRoutines();
        Steps.push_back("rest of this step still runs");
        co_await engine::WaitForNextFrame{};
        Steps.push_back("never");
    };
    Owner->StartRoutine(stopper());
    Driver.Frames(3);
    EXPECT_EQ(Steps, (std::vector<std::string>{"one", "rest of this step still runs"}));
    EXPECT_EQ(Engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, EndWithDeactivationAndDestructionOfTheirObject)
{
    int ticks = 0;
    auto ticker = [&]() -> engine::Routine {
        for (;;)
        {
            ++ticks;
            co_await engine::WaitForNextFrame{};
        }
    };
    Owner->StartRoutine(ticker());
    Driver.Frames(2);
    EXPECT_EQ(ticks, 3);
    Owner->GetGameObject().SetActive(false);
    Driver.Frames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(Owner->StartRoutine(ticker()).IsNull()) << "an inactive object starts no routine";
    Owner->GetGameObject().SetActive(true);
    EXPECT_EQ(Engine.Routines().Count(), 0u);

    Owner->StartRoutine(ticker());
    Engine.Destroy(Owner->GetGameObject());
    Driver.Frames(3);
    EXPECT_EQ(Engine.Routines().Count(), 0u);
}

} // namespace
