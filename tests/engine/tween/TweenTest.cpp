#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace
{

struct TweenTest : ::testing::Test
{
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    engine::GameObject* Target = nullptr;

    void SetUp() override
    {
        engine::Scene& scene = Engine.Scenes().CreateScene("Main");
        Target = &scene.CreateGameObject("target");
        Engine.Scenes().FinishBuilding(scene);
    }
    engine::Transform& T() { return Target->GetTransform(); }
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(TweenTest, EachKindLandsExactlyOnItsEndValue)
{
    auto& tweens = Engine.Tweens();
    tweens.Move(*Target, {3, 4, 5}, 0.5f);
    Driver.Advance(0.6);
    EXPECT_EQ(T().Position(), glm::vec3(3, 4, 5));

    tweens.MoveX(*Target, -2, 0.5f);
    Driver.Advance(0.6);
    EXPECT_EQ(T().Position(), glm::vec3(-2, 4, 5));

    tweens.Scale(*Target, glm::vec3(0.0f), 0.5f);
    Driver.Advance(0.6);
    EXPECT_EQ(T().LocalScale(), glm::vec3(0.0f));

    const glm::quat turned = glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 1, 0));
    tweens.Rotate(*Target, turned, 0.5f);
    Driver.Advance(0.6);
    EXPECT_NEAR(std::abs(glm::dot(T().Rotation(), turned)), 1.0f, 1e-6f);

    const std::array<glm::vec3, 3> points{glm::vec3(0, 0, 0), glm::vec3(0, 10, 0), glm::vec3(10, 10, 0)};
    tweens.Path(*Target, points, 1.0f);
    Driver.Advance(1.1);
    EXPECT_EQ(T().Position(), points.back());

    float last = -1;
    int steps = 0;
    tweens.Float(2, 8, 0.5f,
                 engine::Callback<float>(
                     [&](float v)
                     {
                         last = v;
                         ++steps;
                     }));
    Driver.Advance(0.6);
    EXPECT_EQ(last, 8.0f);
    EXPECT_GE(steps, 29);
}

TEST_F(TweenTest, PathMovesAtConstantSpeedWithLinearEase)
{
    // Start (0,0,0) -> (0,1,0) -> (0,1,3): 4 units long; a quarter of the way is the corner.
    const std::array<glm::vec3, 2> points{glm::vec3(0, 1, 0), glm::vec3(0, 1, 3)};
    Engine.Tweens().Path(*Target, points, 1.0f).SetEase(engine::Ease::Linear);
    Driver.Frames(15); // made before the first frame: steps from frame 1 on
    ExpectNear(T().Position(), glm::vec3(0, 1, 0), 1e-3f);
    Driver.Frames(30);
    ExpectNear(T().Position(), glm::vec3(0, 1, 2), 1e-3f);
}

TEST_F(TweenTest, ReadsItsStartValueWhenItStarts)
{
    Engine.Tweens().Move(*Target, {10, 0, 0}, 1.0f).SetEase(engine::Ease::Linear).SetDelay(0.5f);
    T().SetPosition({5, 0, 0}); // moved after the tween was made, before it starts
    Driver.Advance(0.5 + 0.5 + 1.0 / 60);
    EXPECT_NEAR(T().Position().x, 7.5f, 0.1f);
}

TEST_F(TweenTest, GameTimeTweensStopAtTimeScaleZeroRealTimeOnesDoNot)
{
    int gameCalls = 0;
    int realCalls = 0;
    Engine.Tweens().DelayedCall(1.0f, [&] { ++gameCalls; });
    Engine.Tweens().DelayedCall(
        1.0f, [&] { ++realCalls; }, true);
    Engine.GetTime().SetTimeScale(0.0f);
    Driver.Advance(2.0);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    Engine.GetTime().SetTimeScale(1.0f);
    Driver.Advance(1.1);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTest, OneCompletionActionThatASecondReplaces)
{
    int first = 0;
    int second = 0;
    engine::Tween tween = Engine.Tweens().Move(*Target, {1, 0, 0}, 0.2f);
    tween.OnComplete([&] { ++first; });
    tween.OnComplete([&] { ++second; });
    Driver.Advance(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(tween.IsActive());
    tween.OnComplete([&] { ++first; }); // on an ended tween: nothing
    Driver.Frames(1);
    EXPECT_EQ(first, 0);
}

TEST_F(TweenTest, KillingByTargetStopsWithoutCompletingAndLeavesOthers)
{
    engine::GameObject& other = Engine.Scenes().ActiveScene()->CreateGameObject("other");
    int completions = 0;
    Engine.Tweens().Move(*Target, {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Engine.Tweens().Scale(*Target, glm::vec3(2.0f), 1.0f).OnComplete([&] { ++completions; });
    engine::Tween survivor = Engine.Tweens().Move(other, {1, 0, 0}, 1.0f);
    Driver.Frames(10);
    const glm::vec3 stoppedAt = T().Position();
    Engine.Tweens().KillTweensOf(*Target);
    Driver.Advance(2.0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(T().Position(), stoppedAt);
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_EQ(other.GetTransform().Position(), glm::vec3(1, 0, 0));

    // Kill with complete jumps to the end and runs the action.
    engine::Tween tween = Engine.Tweens().Move(*Target, {9, 0, 0}, 5.0f).OnComplete([&] { ++completions; });
    Driver.Frames(2);
    tween.Kill(true);
    EXPECT_EQ(T().Position(), glm::vec3(9, 0, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensButDeactivatingDoesNot)
{
    engine::Tween move = Engine.Tweens().Move(*Target, {1, 0, 0}, 1.0f);
    Target->SetActive(false);
    Driver.Frames(5);
    EXPECT_TRUE(move.IsActive());
    EXPECT_GT(T().Position().x, 0.0f);
    Engine.Destroy(*Target);
    Driver.Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Engine.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingItselfFromItsOwnStepLeavesThePoolSound)
{
    int completions = 0;
    engine::Tween self;
    self = Engine.Tweens()
               .Float(0, 1, 0.1f,
                      engine::Callback<float>(
                          [&](float v)
                          {
                              if (v == 1.0f)
                              {
                                  self.Kill(true); // on its last step: already ending
                              }
                          }))
               .OnComplete([&] { ++completions; });
    Driver.Advance(0.3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Engine.Tweens().ActiveCount(), 0u);
    // The free list still hands out distinct, working slots.
    engine::Tween a = Engine.Tweens().Move(*Target, {1, 0, 0}, 0.1f);
    engine::Tween b = Engine.Tweens().Scale(*Target, glm::vec3(2.0f), 0.1f);
    EXPECT_NE(a.Id(), b.Id());
    Driver.Advance(0.2);
    EXPECT_EQ(T().Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(T().LocalScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, ShakeReturnsToItsStart)
{
    T().SetLocalPosition({1, 2, 3});
    Engine.Tweens().ShakePosition(*Target, 0.5f, glm::vec3(1.0f));
    Driver.Frames(10);
    EXPECT_NE(T().LocalPosition(), glm::vec3(1, 2, 3));
    Driver.Advance(0.5);
    EXPECT_EQ(T().LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(TweenTest, DurationsThatAreNotFiniteNumbersKeepTheTargetFinite)
{
    // NaN behaves like 0 (it ends on its first step); an endless shake keeps shaking.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        float Duration;
        float Delay;
        bool EndsAtOnce;
    };
    for (const Case& c : {Case{nan, 0.0f, true}, Case{nan, nan, true}, Case{infinity, 0.0f, false}})
    {
        T().SetLocalPosition({1, 2, 3});
        engine::Tween shake =
            Engine.Tweens().ShakePosition(*Target, c.Duration, glm::vec3(1.0f)).SetDelay(c.Delay);
        Driver.Frames(3);
        const glm::vec3 p = T().LocalPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.Duration;
        EXPECT_EQ(shake.IsActive(), !c.EndsAtOnce) << c.Duration;
        shake.Kill();
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne)
{
    for (int e = 0; e <= static_cast<int>(engine::Ease::InOutBounce); ++e)
    {
        const auto ease = static_cast<engine::Ease>(e);
        EXPECT_NEAR(engine::Evaluate(ease, 0.0f), 0.0f, 1e-3f) << e;
        EXPECT_NEAR(engine::Evaluate(ease, 1.0f), 1.0f, 1e-3f) << e;
    }
    EXPECT_FLOAT_EQ(engine::Evaluate(engine::DefaultEase, 0.5f), 0.75f) << "the default is out-quad";
}

} // namespace
