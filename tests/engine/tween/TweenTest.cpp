/*
 * Runs tweens on a headless engine and checks the values they leave on their targets, when they
 * complete, and what happens when user code interferes with them. Time moves only when a test
 * advances the driver, in frames of 1/60 second, or passes one long frame straight to the engine,
 * so positions can be worked out by hand. Many tests call back into the tween system from getters,
 * setters, steps or OnDestroy, because tweens live in reused slots and such calls can free, refill
 * or move a slot that is still being worked on.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

struct TweenTest : ::testing::Test
{
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    // Owned by the scene that SetUp creates, so it must not be used, directly or through T(), once
    // a test has destroyed it.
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
    // A tenth of a second more than the tween lasts, so it has surely ended. The comparison is
    // exact because the last step must write the end value itself, not a sum of small steps.
    Driver.Advance(0.6);
    EXPECT_EQ(T().Position(), glm::vec3(3, 4, 5));

    // Only x changes; y and z keep the 4 and 5 of the move before.
    tweens.MoveX(*Target, -2, 0.5f);
    Driver.Advance(0.6);
    EXPECT_EQ(T().Position(), glm::vec3(-2, 4, 5));

    tweens.Scale(*Target, glm::vec3(0.0f), 0.5f);
    Driver.Advance(0.6);
    EXPECT_EQ(T().LocalScale(), glm::vec3(0.0f));

    const glm::quat turned = glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 1, 0));
    tweens.Rotate(*Target, turned, 0.5f);
    Driver.Advance(0.6);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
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
    // Half a second is 30 frames of 1/60; one fewer is allowed for rounding.
    EXPECT_GE(steps, 29);
}

TEST_F(TweenTest, PathMovesAtConstantSpeedWithLinearEase)
{
    // Start (0,0,0) -> (0,1,0) -> (0,1,3): 4 units long; a quarter of the way is the corner.
    const std::array<glm::vec3, 2> points{glm::vec3(0, 1, 0), glm::vec3(0, 1, 3)};
    Engine.Tweens().Path(*Target, points, 1.0f).SetEase(engine::Ease::Linear);
    // 15 frames are 0.25 of the one second, and a quarter of 4 units is 1 unit, the corner.
    Driver.Frames(15); // made before the first frame: steps from frame 1 on
    ExpectNear(T().Position(), glm::vec3(0, 1, 0), 1e-3f);
    // 45 frames in all make 0.75 of the path, or 3 units: 1 up to the corner and 2 along z. Speed
    // that was constant only within each segment would put the target elsewhere.
    Driver.Frames(30);
    ExpectNear(T().Position(), glm::vec3(0, 1, 2), 1e-3f);
}

TEST_F(TweenTest, ReadsItsStartValueWhenItStarts)
{
    Engine.Tweens().Move(*Target, {10, 0, 0}, 1.0f).SetEase(engine::Ease::Linear).SetDelay(0.5f);
    T().SetPosition({5, 0, 0}); // moved after the tween was made, before it starts
    // The delay, half the duration and one spare frame. From 5 to 10, half way is 7.5, and the
    // spare frame adds at most 5/60, about 0.083, which the tolerance covers. A start of 0, read
    // when the tween was made, would give about 5.
    Driver.Advance(0.5 + 0.5 + 1.0 / 60);
    EXPECT_NEAR(T().Position().x, 7.5f, 0.1f);
}

TEST_F(TweenTest, GameTimeTweensStopAtTimeScaleZeroRealTimeOnesDoNot)
{
    int gameCalls = 0;
    int realCalls = 0;
    Engine.Tweens().DelayedCall(1.0f, [&] { ++gameCalls; });
    // The last argument puts the call on real time, which the time scale does not touch.
    Engine.Tweens().DelayedCall(
        1.0f, [&] { ++realCalls; }, true);
    Engine.GetTime().SetTimeScale(0.0f);
    Driver.Advance(2.0);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    Engine.GetTime().SetTimeScale(1.0f);
    // No game time passed during the two seconds at scale 0, so the first call still needs its
    // full second now.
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
    // Taken part of the way through, so a kill that jumped to the end or went back to the start
    // would show.
    const glm::vec3 stoppedAt = T().Position();
    Engine.Tweens().KillTweensOf(*Target);
    Driver.Advance(2.0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(T().Position(), stoppedAt);
    // The other object's tween is over because it ran its full second, as its end position shows,
    // not because it was killed.
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_EQ(other.GetTransform().Position(), glm::vec3(1, 0, 0));

    // Kill with complete jumps to the end and runs the action.
    engine::Tween tween = Engine.Tweens().Move(*Target, {9, 0, 0}, 5.0f).OnComplete([&] { ++completions; });
    Driver.Frames(2);
    // Two frames into five seconds, the target is still far from its end, so only the jump can put
    // it there.
    tween.Kill(true);
    EXPECT_EQ(T().Position(), glm::vec3(9, 0, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensButDeactivatingDoesNot)
{
    engine::Tween move = Engine.Tweens().Move(*Target, {1, 0, 0}, 1.0f);
    // An inactive target is still moved; only destroying it ends its tweens.
    Target->SetActive(false);
    Driver.Frames(5);
    EXPECT_TRUE(move.IsActive());
    EXPECT_GT(T().Position().x, 0.0f);
    Engine.Destroy(*Target);
    Driver.Frames(1);
    // The handle may still be asked after its tween and target are gone, and answers false.
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Engine.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingItselfFromItsOwnStepLeavesThePoolSound)
{
    int completions = 0;
    // Declared on its own first because the step callback captures it by reference. It is assigned
    // before any step runs, as steps happen only in frames.
    engine::Tween self;
    self = Engine.Tweens()
               .Float(0, 1, 0.1f,
                      engine::Callback<float>(
                          [&](float v)
                          {
                              // An exact comparison works because the last step delivers the end
                              // value itself.
                              if (v == 1.0f)
                              {
                                  self.Kill(true); // on its last step: already ending
                              }
                          }))
               .OnComplete([&] { ++completions; });
    Driver.Advance(0.3);
    // The tween was completing already, so Kill(true) from inside it must not run the action a
    // second time.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Engine.Tweens().ActiveCount(), 0u);
    // The free list still hands out distinct, working slots.
    engine::Tween a = Engine.Tweens().Move(*Target, {1, 0, 0}, 0.1f);
    engine::Tween b = Engine.Tweens().Scale(*Target, glm::vec3(2.0f), 0.1f);
    // If the slot had been freed twice, both tweens could have been given the same one.
    EXPECT_NE(a.Id(), b.Id());
    Driver.Advance(0.2);
    EXPECT_EQ(T().Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(T().LocalScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, ShakeReturnsToItsStart)
{
    T().SetLocalPosition({1, 2, 3});
    Engine.Tweens().ShakePosition(*Target, 0.5f, glm::vec3(1.0f));
    // Ten frames are about 0.17 of the 0.5 seconds, so the shake is still under way when the
    // position is compared.
    Driver.Frames(10);
    EXPECT_NE(T().LocalPosition(), glm::vec3(1, 2, 3));
    Driver.Advance(0.5);
    EXPECT_EQ(T().LocalPosition(), glm::vec3(1, 2, 3));
}

// A component with a vector property whose getter and setter run test code,
// as a UI property's would run game code.
struct Probe : engine::Component
{
    glm::vec3 Value{0.0f};
    // Runs before Value is read, so a hook that changes Value also changes the start the tween
    // sees.
    std::function<void()> OnGet;
    // Runs after the new value is stored. Either hook may be empty and is then skipped.
    std::function<void()> OnSet;

    // The cast is unchecked, so this pair may only be given to a tween whose target is a Probe.
    static glm::vec3 Get(engine::Object& target)
    {
        auto& probe = static_cast<Probe&>(target);
        if (probe.OnGet)
        {
            probe.OnGet();
        }
        return probe.Value;
    }
    static void Set(engine::Object& target, glm::vec3 value)
    {
        auto& probe = static_cast<Probe&>(target);
        probe.Value = value;
        if (probe.OnSet)
        {
            probe.OnSet();
        }
    }
};

TEST_F(TweenTest, AGetterThatMakesOrEndsTweensWhileItsTweenBegins)
{
    auto& tweens = Engine.Tweens();
    Probe& probe = Target->AddComponent<Probe>();
    int made = 0;
    int madeSteps = 0;
    // Growing the pool can move its slots in memory. A reference to a slot held across the getter
    // call would then point at old memory, and the start value written through it would be lost.
    auto makeMany = [&]
    {
        for (int i = 0; i < 300; ++i) // enough to grow the pool
        {
            tweens.Float(0, 1, 5.0f, engine::Callback<float>([&](float) { ++madeSteps; }));
            ++made;
        }
    };

    // Begun by the step: the start value read still lands in the tween.
    probe.Value = glm::vec3(5, 0, 0);
    probe.OnGet = makeMany;
    tweens.Property(probe, &Probe::Get, &Probe::Set, {15, 0, 0}, 1.0f).SetEase(engine::Ease::Linear);
    Driver.Frames(1);
    probe.OnGet = nullptr;
    EXPECT_EQ(made, 300);
    EXPECT_EQ(madeSteps, 0) << "tweens made during the step start on the next frame";
    // One linear frame from 5 towards 15 over a second: 5 + 10/60, about 5.17. A lost start value
    // would give something else.
    ExpectNear(probe.Value, glm::vec3(5.0f + 10.0f / 60.0f, 0, 0));
    tweens.KillAll();

    // Begun by Kill(complete): the end value and one completion, no stale slot.
    probe.Value = glm::vec3(1, 0, 0);
    probe.OnGet = makeMany;
    int completions = 0;
    engine::Tween killed = tweens.Property(probe, &Probe::Get, &Probe::Set, {2, 0, 0}, 1.0f);
    killed.OnComplete([&] { ++completions; });
    // No frame has run, so this tween has not read its start yet; the kill has to begin it, which
    // calls the getter and grows the pool, before it can complete it.
    killed.Kill(true);
    probe.OnGet = nullptr;
    EXPECT_EQ(probe.Value, glm::vec3(2, 0, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(killed.IsActive());
    tweens.KillAll();

    // A getter that kills its own tween and makes another, which takes the
    // freed slot: the new one is left alone until its own first step.
    madeSteps = 0;
    engine::Tween own;
    // The getter is first called in a frame, after own has been assigned below. Once own is dead,
    // the check keeps further calls from making more tweens.
    probe.OnGet = [&]
    {
        if (own.IsActive())
        {
            own.Kill();
            tweens.Float(0, 1, 5.0f, engine::Callback<float>([&](float) { ++madeSteps; }));
        }
    };
    probe.Value = glm::vec3(0.0f);
    own = tweens.Property(probe, &Probe::Get, &Probe::Set, {9, 9, 9}, 1.0f);
    Driver.Frames(1);
    EXPECT_FALSE(own.IsActive());
    EXPECT_EQ(madeSteps, 0);
    // The setter was not called for the killed tween, so the value stays where it began.
    EXPECT_EQ(probe.Value, glm::vec3(0.0f));
    Driver.Frames(1);
    // The replacement takes its first step one frame after it was made, and it is the only tween
    // left.
    EXPECT_EQ(madeSteps, 1);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, SetterOrGetterThatCompletesItsOwnTween)
{
    auto& tweens = Engine.Tweens();
    Probe& probe = Target->AddComponent<Probe>();
    for (const bool fromGetter : {false, true})
    {
        int completions = 0;
        engine::Tween tween;
        // Completing writes the end value through the setter, so the hook can be entered again
        // from within its own Kill(true). The count of 1 below shows that the action still runs
        // once.
        std::function<void()> completeIt = [&] { tween.Kill(true); };
        (fromGetter ? probe.OnGet : probe.OnSet) = completeIt;
        tween = tweens.Property(probe, &Probe::Get, &Probe::Set, {4, 0, 0}, 1.0f)
                    .OnComplete([&] { ++completions; });
        Driver.Frames(2);
        // The hooks refer to locals of this pass, so they are emptied before those go out of
        // scope.
        probe.OnGet = probe.OnSet = nullptr;
        EXPECT_EQ(completions, 1) << fromGetter;
        EXPECT_FALSE(tween.IsActive()) << fromGetter;
        EXPECT_EQ(tweens.ActiveCount(), 0u) << fromGetter;
    }
}

// One frame far longer than the tween: it runs through the loops that fit.
TEST_F(TweenTest, ALoopedTweenSteppedByOneLongFrame)
{
    // A maximum of 0 sets no cap on a frame's time, so the tween sees the whole of a ten-second
    // frame.
    Engine.GetTime().SetMaximumDeltaTime(0.0); // the long frame is the point here
    struct Case
    {
        engine::LoopType Type;
        int Loops;
        double Frame;
        float EndX;
        bool Active;
    };
    // One leg is 1 second and 10 units. After 2.25 seconds a restarting tween is 0.25 into its
    // third leg, at 2.5. After 3.25 an endless yoyo has done three legs and is 0.25 into the way
    // back, at 10 - 2.5 = 7.5. At exactly 3.0 the third leg ends at 10 and no fourth begins at 0.
    const Case cases[] = {
        {engine::LoopType::Restart, 3, 10.0, 10.0f, false},
        {engine::LoopType::Yoyo, 3, 10.0, 10.0f, false},   // there, back, there
        {engine::LoopType::Yoyo, 2, 10.0, 0.0f, false},    // there and back
        {engine::LoopType::Restart, 3, 2.25, 2.5f, true},  // a quarter into the third
        {engine::LoopType::Yoyo, 3, 2.5, 5.0f, true},      // half way there again
        {engine::LoopType::Yoyo, -1, 3.25, 7.5f, true},    // a quarter of the way back
        {engine::LoopType::Restart, 3, 3.0, 10.0f, false}, // exactly the three
    };
    for (const Case& c : cases)
    {
        // A move starts from wherever the target is, so each case has to begin at 0 again.
        T().SetPosition(glm::vec3(0.0f));
        int completions = 0;
        engine::Tween tween = Engine.Tweens()
                                  .Move(*Target, {10, 0, 0}, 1.0f)
                                  .SetEase(engine::Ease::Linear)
                                  .SetLoops(c.Loops, c.Type)
                                  .OnComplete([&] { ++completions; });
        Engine.Frame(c.Frame);
        const std::string label = std::to_string(static_cast<int>(c.Type)) + " x" + std::to_string(c.Loops) +
                                  " over " + std::to_string(c.Frame);
        EXPECT_NEAR(T().Position().x, c.EndX, 1e-4f) << label;
        EXPECT_EQ(tween.IsActive(), c.Active) << label;
        EXPECT_EQ(completions, c.Active ? 0 : 1) << label;
        // Finishes the cases that were still running, and must not complete the finished ones
        // again. A negative loop count never completes.
        Engine.Frame(10.0);
        EXPECT_EQ(completions, c.Loops < 0 ? 0 : 1) << label;
        // Needed for the endless case, which would otherwise go on moving the target during the
        // next one.
        Engine.Tweens().KillAll();
    }
}

TEST_F(TweenTest, AShakeThatLoopsAsAYoyoStillEndsWhereItStarted)
{
    T().SetLocalPosition({1, 2, 3});
    Engine.Tweens().ShakePosition(*Target, 0.5f, glm::vec3(4.0f)).SetLoops(2, engine::LoopType::Yoyo);
    // Half way through the second leg, which lasts from 0.5 to 1.0 seconds; the next advance goes
    // past its end.
    Driver.Advance(0.75);
    EXPECT_NE(T().LocalPosition(), glm::vec3(1, 2, 3));
    Driver.Advance(0.5);
    EXPECT_EQ(T().LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(TweenTest, ALoopedFloatEndsOnItsLastValueAndCompletesOnce)
{
    Engine.GetTime().SetMaximumDeltaTime(0.0); // one long frame runs all four legs
    std::vector<float> values;
    int completions = 0;
    Engine.Tweens()
        .Float(0, 1, 1.0f, engine::Callback<float>([&](float v) { values.push_back(v); }))
        .SetLoops(4, engine::LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    Engine.Frame(100.0);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 0.0f) << "four legs: there, back, there, back";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Engine.Tweens().ActiveCount(), 0u);
}

// Tweens and delayed calls made in OnDestroy for what is dying go with it.
struct MakesTweensWhenDestroyed : engine::Component
{
    int* Calls = nullptr;

    void OnDestroy() override
    {
        auto& tweens = engine::Engine::Current().Tweens();
        // The callbacks capture this copy instead of the component, so that they would not reach
        // into a destroyed object if they did run.
        int* calls = Calls;
        // Of itself, then of its object and of the parent.
        tweens.DelayedCall(
            0.1f, [calls] { ++*calls; }, false, this);
        // The last argument makes the component the owner, so this tween ends with it even while
        // the game object lives on.
        tweens.Float(0, 1, 0.1f, engine::Callback<float>([calls](float) { ++*calls; }), this);
        tweens.Move(GetGameObject(), {1, 0, 0}, 0.1f);
        tweens.Move(GetTransform().Parent()->GetGameObject(), {1, 0, 0}, 0.1f);
    }
};

TEST_F(TweenTest, TweensMadeInOnDestroyForTheDyingGoWithIt)
{
    enum class Way
    {
        Destroy,
        DestroyImmediate,
        DestroyComponent,
    };
    for (const Way way : {Way::Destroy, Way::DestroyImmediate, Way::DestroyComponent})
    {
        engine::GameObject& root = Engine.Scenes().ActiveScene()->CreateGameObject("root");
        engine::GameObject& child = root.CreateChild("child");
        int calls = 0;
        auto& dying = child.AddComponent<MakesTweensWhenDestroyed>();
        dying.Calls = &calls;
        Driver.Frames(1);
        switch (way)
        {
        case Way::Destroy:
            Engine.Destroy(root);
            Driver.Frames(1);
            break;
        case Way::DestroyImmediate:
            Engine.DestroyImmediate(root);
            break;
        // Child and root both live on here, so their two moves remain. The delayed call and the
        // float belonged to the component and are gone.
        case Way::DestroyComponent:
            Engine.Destroy(dying);
            Driver.Frames(1);
            break;
        }
        const int label = static_cast<int>(way);
        // Only the moves of the objects that live on are left.
        EXPECT_EQ(Engine.Tweens().ActiveCount(), way == Way::DestroyComponent ? 2u : 0u) << label;
        // Ten times the 0.1 seconds of the calls and tweens, so any that had survived would have
        // run and been counted.
        Driver.Advance(1.0);
        EXPECT_EQ(calls, 0) << label;
        // Root is left only when just the component was destroyed; after the other two ways
        // FindRoot finds nothing.
        if (engine::GameObject* left = Engine.Scenes().ActiveScene()->FindRoot("root"))
        {
            Engine.DestroyImmediate(*left);
        }
        EXPECT_EQ(Engine.Tweens().ActiveCount(), 0u) << label;
    }
}

// A tween made and killed for a target that was destroyed within the same
// call, while its memory still lives: the target's list lets go of it, so the
// target's end never touches the slot again (which by then holds another tween).
TEST_F(TweenTest, KillingATweenOfATargetOnItsWayOutLeavesOtherTweensAlone)
{
    struct DestroysAndKills : engine::Component
    {
        engine::GameObject* Other = nullptr;
        engine::GameObject* Bystander = nullptr;
        // Points at a handle in the test, since the component is gone by the time the test looks
        // at the new tween.
        engine::Tween* Made = nullptr;
        void OnDestroy() override
        {
            auto& engine = engine::Engine::Current();
            engine.DestroyImmediate(*Other);
            engine.Tweens().Move(*Other, {1, 0, 0}, 1.0f).Kill();
            *Made = engine.Tweens().Move(*Bystander, {2, 0, 0}, 1.0f); // takes the freed slot
        }
    };
    engine::Scene& scene = *Engine.Scenes().ActiveScene();
    engine::GameObject& other = scene.CreateGameObject("other");
    engine::GameObject& killer = scene.CreateGameObject("killer");
    engine::Tween made;
    auto& kills = killer.AddComponent<DestroysAndKills>();
    kills.Other = &other;
    kills.Bystander = Target;
    kills.Made = &made;
    Driver.Frames(1);

    // OnDestroy runs inside this call, so the handle is filled in when it returns.
    Engine.DestroyImmediate(killer);
    EXPECT_TRUE(made.IsActive());
    Driver.Advance(1.1);
    // Arriving at 2 shows that the end of the other object did not kill the tween that took over
    // the slot.
    EXPECT_EQ(T().Position(), glm::vec3(2, 0, 0));
    EXPECT_EQ(Engine.Tweens().ActiveCount(), 0u);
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
    // Only the infinite duration stays active after three frames. A delay that is not a number
    // must not hold the tween back either, so the second case also ends.
    for (const Case& c : {Case{nan, 0.0f, true}, Case{nan, nan, true}, Case{infinity, 0.0f, false}})
    {
        T().SetLocalPosition({1, 2, 3});
        engine::Tween shake =
            Engine.Tweens().ShakePosition(*Target, c.Duration, glm::vec3(1.0f)).SetDelay(c.Delay);
        Driver.Frames(3);
        const glm::vec3 p = T().LocalPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.Duration;
        EXPECT_EQ(shake.IsActive(), !c.EndsAtOnce) << c.Duration;
        // Does nothing for the two that have ended; the endless one must stop before the position
        // is used again.
        shake.Kill();
    }
}

TEST_F(TweenTest, ShakesWithEasesThatOvershootStayWithinTheirStrength)
{
    // These curves leave the range from 0 to 1 on their way, so a shake scaled by the plain eased
    // value could grow beyond its strength.
    for (const engine::Ease ease : {engine::Ease::InBack, engine::Ease::OutBack, engine::Ease::InOutBack,
                                    engine::Ease::InElastic, engine::Ease::OutElastic})
    {
        T().SetLocalPosition({0, 0, 0});
        Engine.Tweens().ShakePosition(*Target, 1.0f, glm::vec3(1.0f)).SetEase(ease);
        // The shake lasts 60 frames; ten more let it end before the next ease begins.
        for (int frame = 0; frame < 70; ++frame)
        {
            Driver.Frames(1);
            // A strength of 1 on each axis allows at most (1, 1, 1), whose length is the square
            // root of 3, about 1.73.
            EXPECT_LE(glm::length(T().LocalPosition()), std::sqrt(3.0f) + 1e-4f) << static_cast<int>(ease);
        }
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne)
{
    // Counts through the enum's numbers, so it relies on them having no gaps and on InOutBounce
    // being last: a curve added after it would go unchecked until this bound is changed.
    for (int e = 0; e <= static_cast<int>(engine::Ease::InOutBounce); ++e)
    {
        const auto ease = static_cast<engine::Ease>(e);
        EXPECT_NEAR(engine::Evaluate(ease, 0.0f), 0.0f, 1e-3f) << e;
        EXPECT_NEAR(engine::Evaluate(ease, 1.0f), 1.0f, 1e-3f) << e;
    }
    EXPECT_FLOAT_EQ(engine::Evaluate(engine::DefaultEase, 0.5f), 0.75f) << "the default is out-quad";
}

} // namespace
