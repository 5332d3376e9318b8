// When the engine next has work: what a window asks before it waits for
// events on a still screen instead of stepping.

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/event/Event.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// Infinity equals itself, so a test can check for no work at all with an exact comparison.
constexpr double Never = std::numeric_limits<double>::infinity();

// An empty component is enough: it gives the engine something to start and gives routines an
// owner.
struct Host : engine::Component
{
};

struct EngineWorkTest : ::testing::Test
{
    // Declared before Driver, which is built from it and must be destroyed first.
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    // Points into the scene, which holds the object; a test that destroys the object must not use
    // Owner after the next frame.
    Host* Owner = nullptr;

    EngineWorkTest()
    {
        engine::Scene& scene = Engine.Scenes().CreateScene("Main");
        Owner = &scene.CreateGameObject("host").AddComponent<Host>();
        Engine.Scenes().FinishBuilding(scene);
        Driver.Frames(1); // the host has started: nothing is due
    }

    double Work() const { return Engine.SecondsUntilWork(); }

    // As the window steps after a wait of `seconds`: equal frames no longer
    // than the frame-time cap.
    void StepWait(double seconds)
    {
        // The wait must be finite and the cap above 0, since a cap of 0 means no cap and would be
        // divided by here.
        const double cap = Engine.GetTime().MaximumDeltaTime();
        // Rounds up so that no frame is cut by the cap: with a cap of 0.1, 0.75 s gives ceil(7.5)
        // = 8 frames of 0.09375 s. The 1e-9 keeps a quotient a hair above a whole number from
        // adding a frame. A wait of 0 gives no steps, so the division in the loop is never
        // reached.
        const int steps = static_cast<int>(std::ceil(seconds / cap - 1e-9));
        for (int i = 0; i < steps; ++i)
        {
            Engine.Frame(seconds / steps);
        }
    }
};

// The coroutine keeps `done` as a reference across its wait, so the caller's bool must still exist
// when the routine resumes. The same holds for the references taken by the routines below.
engine::Routine WaitGame(double seconds, bool& done)
{
    co_await engine::WaitForSeconds(seconds);
    done = true;
}

engine::Routine WaitReal(double seconds, bool& done)
{
    co_await engine::WaitForSecondsRealtime(seconds);
    done = true;
}

// Has no end of its own: it asks for the next frame each time it resumes, until it is stopped
// through its handle.
engine::Routine EveryFrame(int& frames)
{
    for (;;)
    {
        ++frames;
        co_await engine::WaitForNextFrame{};
    }
}

// The predicate reads the caller's flag through the reference at each poll, so a change made
// between frames is seen by the next one.
engine::Routine Until(const bool& flag, bool& done)
{
    co_await engine::WaitUntil([&flag] { return flag; });
    done = true;
}

TEST_F(EngineWorkTest, NothingDueIsNeverAndAComponentToStartIsWorkNow)
{
    EXPECT_EQ(Work(), Never);
    Owner->GetGameObject().AddComponent<Host>(); // starts on the next frame
    // The new component has not started yet, and only a frame can start it, so the window must not
    // sleep.
    EXPECT_EQ(Work(), 0.0);
    Driver.Frames(1);
    EXPECT_EQ(Work(), Never);
    // Destroy only marks the object; a frame must still run to carry it out, which makes this work
    // now.
    engine::Destroy(Owner->GetGameObject()); // at the end of a frame
    EXPECT_EQ(Work(), 0.0);
}

// A routine due later: the wait is until then, through the time scale; a
// wait stepped in frames no longer than the cap ends exactly where it runs.
TEST_F(EngineWorkTest, ARoutineDueLaterIsTheTimeToSleepThroughTheTimeScale)
{
    bool done = false;
    Owner->StartRoutine(WaitGame(2.0, done));
    // No frame has run since StartRoutine, so the wait already counts from the call itself.
    EXPECT_NEAR(Work(), 2.0, 1e-9);
    Driver.Advance(0.5);
    EXPECT_NEAR(Work(), 1.5, 1e-9);

    Engine.GetTime().SetTimeScale(0.5f);
    // 1.5 game seconds are left, and at scale 0.5 they take 1.5 / 0.5 = 3 real seconds.
    EXPECT_NEAR(Work(), 3.0, 1e-9) << "half speed: twice the real time";
    Engine.GetTime().SetTimeScale(0.0f);
    EXPECT_EQ(Work(), Never) << "game time stopped: a game-time wait never comes due";
    // Back to normal speed before measuring, so that game seconds and real seconds are the same
    // number below.
    Engine.GetTime().SetTimeScale(1.0f);

    const double gameBefore = Engine.GetTime().GameTime();
    const double wait = Work();
    StepWait(wait);
    // Had StepWait made a frame longer than the cap, the excess would have been dropped and game
    // time would fall short of the 1.5 s waited.
    EXPECT_NEAR(Engine.GetTime().GameTime() - gameBefore, wait, 1e-9) << "no game time lost";
    EXPECT_TRUE(done) << "the routine ran when its time came";
    EXPECT_EQ(Work(), Never);

    bool real = false;
    // With game time stopped, only the real clock can bring the next routine to its end.
    Engine.GetTime().SetTimeScale(0.0f);
    Owner->StartRoutine(WaitReal(0.75, real));
    EXPECT_NEAR(Work(), 0.75, 1e-9) << "a real-time wait ignores the time scale";
    StepWait(0.75);
    EXPECT_TRUE(real);
}

TEST_F(EngineWorkTest, AFrameWaitIsWorkNowAConditionOnlyPolls)
{
    int frames = 0;
    const engine::RoutineHandle loop = Owner->StartRoutine(EveryFrame(frames));
    EXPECT_EQ(Work(), 0.0);
    // Without the stop this loop would keep the answer at 0 and hide what the condition below
    // reports.
    Engine.Routines().Stop(loop);
    EXPECT_EQ(Work(), Never);

    bool flag = false;
    bool done = false;
    Owner->StartRoutine(Until(flag, done));
    // Frames in which the condition is polled and found false, so the routine is waiting when the
    // flag changes.
    Driver.Frames(2);
    EXPECT_EQ(Work(), Never) << "a condition turns true only through other work";
    flag = true; // what an input handler would do
    Driver.Frames(1);
    EXPECT_TRUE(done);
}

// A tween started by an event between frames moves on the next frame; a
// delayed call or a tween's delay is quiet until it ends.
TEST_F(EngineWorkTest, TweensMovingAreWorkNowDelaysAndDelayedCallsWhenTheyEnd)
{
    engine::TweenManager& tweens = Engine.Tweens();
    bool called = false;
    tweens.DelayedCall(3.0f, engine::Action([&called] { called = true; }));
    // The delayed call reports its remaining time before any frame has run.
    EXPECT_NEAR(Work(), 3.0, 1e-6);
    Driver.Advance(1.0);
    EXPECT_NEAR(Work(), 2.0, 1e-4);

    engine::Event<> clicked;
    clicked.Subscribe(
        engine::Action([&] { tweens.Scale(Owner->GetGameObject(), glm::vec3(2.0f), 0.5f).SetDelay(0.25f); }));
    // Raise calls the subscriber at once, so the tween is created between two frames, as by a
    // click. Its 0.25 s delay ends before the delayed call's 2 s, so it sets the answer.
    clicked.Raise();
    EXPECT_NEAR(Work(), 0.25, 1e-6) << "nothing moves before its delay ends";
    // 0.3 s is past the 0.25 s delay and 0.05 s into the 0.5 s move.
    Driver.Advance(0.3);
    EXPECT_EQ(Work(), 0.0) << "it moves";
    // 0.8 s in total, past the tween's end at 0.25 + 0.5 = 0.75 s; the delayed call has 2.0 - 0.8
    // = 1.2 s left.
    Driver.Advance(0.5);
    EXPECT_NEAR(Work(), 2.0 - 0.8, 1e-3) << "ended: the delayed call is next";

    StepWait(Work());
    EXPECT_TRUE(called);
    EXPECT_EQ(Work(), Never);

    // The last argument puts the call on real time, so the zero scale below does not hold it back.
    tweens.DelayedCall(1.0f, engine::Action([] {}), true);
    Engine.GetTime().SetTimeScale(0.0f);
    EXPECT_NEAR(Work(), 1.0, 1e-6) << "a real-time call comes due while game time stands";
}

TEST_F(EngineWorkTest, AskedForFramesAreForgottenWhenTheNextFrameStarts)
{
    Engine.RequestFrameAtGameTime(Engine.GetTime().GameTime() + 4.0);
    Engine.RequestFrameAtRealTime(Engine.GetTime().RealTime() + 5.0);
    // The earlier of the two requests decides, though one is on game time and the other on real
    // time.
    EXPECT_NEAR(Work(), 4.0, 1e-9);
    Engine.RequestFrame();
    EXPECT_EQ(Work(), 0.0);
    // Neither the 4 s nor the 5 s has passed, yet one frame drops both requests.
    Driver.Frames(1);
    EXPECT_EQ(Work(), Never) << "asked for by the frame before: each frame asks anew";
}

TEST_F(EngineWorkTest, AnimatorsAtRestAndParticlesGoneAreNoWork)
{
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Go", engine::AnimatorParameterType::Trigger);
    // Half a second without looping, so the pose comes to rest by itself; the other state loops
    // and goes on asking for frames.
    controller->AddState("Pose", 0.5f, false, std::make_shared<engine::CallbackClip>(nullptr));
    controller->AddState("Loop", 1.0f, true, std::make_shared<engine::CallbackClip>(nullptr));
    controller->AddTransition("Pose", "Loop").When(engine::AnimatorConditionMode::Trigger, "Go");
    Engine.SetPresenting(true); // as in a window: headless, nobody asks
    auto& animator = Owner->GetGameObject().AddComponent<engine::Animator>(controller);
    Driver.Frames(2);
    EXPECT_EQ(Work(), 0.0) << "the pose plays";
    // Longer than the 0.5 s clip, so the animator has reached the held end.
    Driver.Advance(0.6);
    EXPECT_EQ(Work(), Never) << "a clip that does not loop, held at its end";
    animator.SetTrigger("Go");
    Driver.Frames(1);
    EXPECT_EQ(Work(), 0.0) << "a looping clip moves on";
    // The looping clip would keep the answer at 0 during the particle checks, so the animator is
    // switched off first.
    animator.SetEnabled(false);
    Driver.Frames(1);
    EXPECT_EQ(Work(), Never);

    auto& particles = Owner->GetGameObject().AddComponent<engine::ParticleSystem>();
    // No looping and a rate of 0 leave Emit as the source of particles.
    particles.Looping = false;
    particles.Duration = 0.1f;
    particles.RateOverTime = 0.0f;
    particles.StartLifetime = 0.5f;
    Driver.Frames(1);
    particles.Emit(3);
    Driver.Frames(1);
    EXPECT_EQ(Work(), 0.0) << "live particles move";
    // Outlasts both the 0.1 s duration and the 0.5 s lifetime, so neither the system nor a
    // particle is left running.
    Driver.Advance(1.0);
    EXPECT_EQ(Work(), Never) << "all gone, not playing";
}

} // namespace
