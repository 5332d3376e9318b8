/*
 * Checks how coroutine routines start, wait, await each other and end, using a headless engine
 * whose frames are advanced by hand. A routine's body begins when it is started on a component or
 * awaited by another routine, runs to its first suspension at once, and goes on in later frames.
 * The tests write each step into a shared list and compare it with the expected order; an entry
 * such as "never" marks code that must not be reached. Many cases destroy, deactivate or stop
 * something while a routine is waiting or in mid-step, then check that the right frames went and
 * that the scheduler's count is back at 0. Routine lambdas are kept in named locals, because their
 * frames refer to captures stored in the lambda object.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/routine/Waits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

// Has no behaviour of its own; it serves as an owner on which routines can be started.
struct Host : engine::Component
{
};

// A component with member routines that touch its own fields, so a frame that
// runs after its component is gone shows up (and is reported under ASan).
struct Worker : engine::Component
{
    // Points at the fixture's list, which outlives the component, so entries can still be read
    // after the worker is destroyed. It must be set before a member routine runs; MakeWorker does
    // that.
    std::vector<std::string>* Steps = nullptr;
    std::string Name;
    // Counts resumptions and condition checks, so a frame that ran on, or did not, can be told
    // apart from the list alone.
    int Beats = 0;

    // Calling it only creates the routine; the first entry is written once it is started or
    // awaited. Beats changes only if the wait really ended, not when the frame was cut.
    engine::Routine Work(double seconds)
    {
        Steps->push_back(Name + " works");
        co_await engine::WaitForSeconds(seconds);
        ++Beats;
        Steps->push_back(Name + " done");
    }
    engine::Routine WorkUntil(const bool& flag)
    {
        // The increment makes each check write to the component, so a check after the component is
        // gone would touch freed memory. The flag is held by reference and must outlive the
        // routine.
        co_await engine::WaitUntil([this, &flag] { return ++Beats > 0 && flag; });
        Steps->push_back(Name + " saw the flag");
    }
    // Destroys its own object from inside, then goes on to its next suspension.
    engine::Routine DestroySelfAndWait()
    {
        Steps->push_back(Name + " destroys itself");
        // From here on `this` is gone, so nothing may touch a member before the suspension. The
        // frame itself is still running and can only be ended at the co_await.
        engine::Engine::Current().DestroyImmediate(GetGameObject());
        co_await engine::WaitForNextFrame{};
        Steps->push_back("never");
    }
    // Destroys an object and ends without suspending.
    engine::Routine DestroyAndFinish(engine::GameObject& target)
    {
        // Written first, because the target may be the object whose name is read here.
        Steps->push_back(Name + " destroys " + target.Name());
        engine::Engine::Current().DestroyImmediate(target);
        // Needed although it returns nothing: without a co_ keyword in the body this would not be
        // a coroutine.
        co_return;
    }
    // Awaits a routine (say a member routine of another component) inline.
    engine::Routine Delegate(engine::Routine inner)
    {
        co_await inner;
        ++Beats;
        Steps->push_back(Name + " goes on");
    }
};

// The two lists are declared before the engine and so are destroyed after it, which keeps them
// valid for whatever still writes to them while the engine shuts down. The host is created anew
// for each test.
struct RoutineTest : ::testing::Test
{
    std::vector<std::string> Steps;
    std::vector<std::string> Errors;
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    engine::Scene* Main = nullptr;
    Host* Owner = nullptr;

    void SetUp() override
    {
        // The sink is shared by the whole process and captures this fixture, so TearDown has to
        // remove it before the fixture goes. Only errors are kept, and each is copied into a
        // string because the message is just a view.
        engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view message)
            {
                if (level == engine::LogLevel::Error)
                {
                    Errors.emplace_back(message);
                }
            });
        Main = &Engine.Scenes().CreateScene("Main");
        Owner = &Main->CreateGameObject("host").AddComponent<Host>();
        Engine.Scenes().FinishBuilding(*Main);
    }
    void TearDown() override { engine::Log::SetSink({}); }

    // Workers are added after the scene has finished building, so they can start routines straight
    // away.
    Worker& MakeWorker(const std::string& name)
    {
        Worker& worker = Main->CreateGameObject(name).AddComponent<Worker>();
        worker.Steps = &Steps;
        worker.Name = name;
        return worker;
    }

    // Inside a const method the engine member is const as well; the cast is there to reach its
    // clock.
    double Now() const { return const_cast<engine::Engine&>(Engine).GetTime().GameTime(); }
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstSuspension)
{
    auto routine = [&]() -> engine::Routine
    {
        Steps.push_back("begin");
        co_await engine::WaitForNextFrame{};
        Steps.push_back("after frame");
    };
    // The first entry is there before any frame has run: StartRoutine itself runs the body up to
    // the co_await.
    Owner->StartRoutine(routine());
    EXPECT_EQ(Steps, (std::vector<std::string>{"begin"}));
    Driver.Frames(1);
    EXPECT_EQ(Steps, (std::vector<std::string>{"begin", "after frame"}));
    EXPECT_EQ(Engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitsForGameTimeRealTimeAndConditions)
{
    // Negative means "not resumed yet", since neither clock goes below 0.
    double resumedAt = -1;
    double realResumedAt = -1;
    bool flag = false;
    bool conditionMet = false;
    // A coroutine lambda's captures live in the lambda object: keep it alive.
    auto gameWait = [&]() -> engine::Routine
    {
        co_await engine::WaitForSeconds(0.5);
        resumedAt = Now();
    };
    auto realWait = [&]() -> engine::Routine
    {
        co_await engine::WaitForSecondsRealtime(0.5);
        realResumedAt = Engine.GetTime().RealTime();
    };
    auto conditionWait = [&]() -> engine::Routine
    {
        co_await engine::WaitUntil([&] { return flag; });
        conditionMet = true;
    };
    Owner->StartRoutine(gameWait());
    Owner->StartRoutine(realWait());
    Owner->StartRoutine(conditionWait());

    // Set after the waits began, so all three are already pending when game time stops.
    Engine.GetTime().SetTimeScale(0.0f);
    Driver.Advance(1.0);
    EXPECT_LT(resumedAt, 0) << "game time stands still at time scale 0";
    // The wait ends on the first frame at or after 0.5, hence at most one frame of 1/60 late.
    EXPECT_NEAR(realResumedAt, 0.5, 1.0 / 60 + 1e-9) << "real time ignores the time scale";
    Engine.GetTime().SetTimeScale(1.0f);
    Driver.Advance(0.6);
    EXPECT_GE(resumedAt, 0.5);
    // Game time only starts moving now, and 0.6 seconds cover the wait; waking more than one and a
    // half frames late would fail.
    EXPECT_LT(resumedAt, 0.5 + 1.5 / 60);

    EXPECT_FALSE(conditionMet);
    flag = true;
    // The flag alone resumes nothing; the condition is checked again in the next frame.
    Driver.Frames(1);
    EXPECT_TRUE(conditionMet);
}

TEST_F(RoutineTest, AwaitsTweensAndOtherRoutines)
{
    engine::GameObject& mover = Owner->GetGameObject();
    auto child = [&]() -> engine::Routine
    {
        Steps.push_back("child");
        co_await engine::WaitForSeconds(0.25);
        Steps.push_back("child done");
    };
    auto parent = [&]() -> engine::Routine
    {
        // Times add up as follows: the tween ends near 0.5, the child starts in that same step and
        // waits 0.25, so both are done near 0.75. The checks at 0.4, 0.6 and 0.9 fall between
        // these points.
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
    // Ten seconds long, so that within these few frames only the kill can end the wait.
    engine::Tween tween = Engine.Tweens().Move(mover, glm::vec3(5, 0, 0), 10.0f);
    auto awaitKilled = [&]() -> engine::Routine
    {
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
    // This routine runs by itself; awaiting its handle waits for its end and does not run it
    // inline.
    engine::RoutineHandle other = Owner->StartRoutine(shortWait());
    auto awaitOther = [&]() -> engine::Routine
    {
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
    auto stopper = [&]() -> engine::Routine
    {
        Steps.push_back("one");
        co_await engine::WaitForNextFrame{};
        // Stops the running routine as well, but a coroutine can only be left at a suspension, so
        // the next line still runs.
        Owner->StopAllRoutines();
        Steps.push_back("rest of this step still runs");
        co_await engine::WaitForNextFrame{};
        Steps.push_back("never");
    };
    Owner->StartRoutine(stopper());
    Driver.Frames(3);
    EXPECT_EQ(Steps, (std::vector<std::string>{"one", "rest of this step still runs"}));
    EXPECT_EQ(Engine.Routines().Count(), 0u);

    // Awaiting a routine inline is a suspension point: the stopped one does not start it.
    Steps.clear();
    auto child = [&]() -> engine::Routine
    {
        Steps.push_back("never started");
        co_await engine::WaitForNextFrame{};
    };
    auto stopsThenAwaits = [&]() -> engine::Routine
    {
        Owner->StopAllRoutines();
        co_await child();
        Steps.push_back("never");
    };
    // The routine has already ended inside its first step when StartRoutine returns, so there is
    // no running routine to give a handle to.
    EXPECT_TRUE(Owner->StartRoutine(stopsThenAwaits()).IsNull());
    Driver.Frames(2);
    EXPECT_TRUE(Steps.empty());
    EXPECT_EQ(Engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, EndWithDeactivationAndDestructionOfTheirObject)
{
    int ticks = 0;
    auto ticker = [&]() -> engine::Routine
    {
        // Without an end of its own, the loop can only be finished from outside.
        for (;;)
        {
            ++ticks;
            co_await engine::WaitForNextFrame{};
        }
    };
    Owner->StartRoutine(ticker());
    Driver.Frames(2);
    // One tick when started plus one in each of 2 frames.
    EXPECT_EQ(ticks, 3);
    Owner->GetGameObject().SetActive(false);
    Driver.Frames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(Owner->StartRoutine(ticker()).IsNull()) << "an inactive object starts no routine";
    Owner->GetGameObject().SetActive(true);
    // Activating the object again does not bring back the routine that deactivation ended.
    EXPECT_EQ(Engine.Routines().Count(), 0u);

    Owner->StartRoutine(ticker());
    // Destruction is deferred to the end of the frame, so the routine goes only once frames have
    // run.
    Engine.Destroy(Owner->GetGameObject());
    Driver.Frames(3);
    EXPECT_EQ(Engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, TemplatesRunNoRoutines)
{
    engine::GameObject& prefab = Engine.Scenes().TemplateScene().CreateGameObject("prefab");
    Host& onTemplate = prefab.CreateChild("part").AddComponent<Host>();
    bool ran = false;
    auto routine = [&]() -> engine::Routine
    {
        ran = true;
        co_await engine::WaitForNextFrame{};
    };
    // Refused before the first step: the handle is null, the body has not run and one error is
    // logged.
    EXPECT_TRUE(onTemplate.StartRoutine(routine()).IsNull());
    EXPECT_FALSE(ran);
    EXPECT_EQ(Engine.Routines().Count(), 0u);
    ASSERT_EQ(Errors.size(), 1u);
    // The error has to name the child that holds the component, not the prefab's root.
    EXPECT_NE(Errors[0].find("'part'"), std::string::npos) << Errors[0];

    Host* copy = Engine.Instantiate(prefab).GetComponentInChildren<Host>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->StartRoutine(routine()).IsNull()) << "the copy runs routines";
    EXPECT_TRUE(ran);
}

TEST_F(RoutineTest, AnInlineMemberRoutineEndsWhenItsComponentIsDestroyed)
{
    struct Case
    {
        const char* How;
        // Lambdas without captures convert to plain function pointers, so each way of destroying
        // can sit in the table.
        void (*Destroy)(engine::Engine&, Worker&);
        int FramesUntilGone; // a frame to destroy it, then the routine step that goes on
    };
    const Case cases[] = {
        {"at the end of the frame", [](engine::Engine& e, Worker& w) { e.Destroy(w.GetGameObject()); }, 2},
        {"its object at once", [](engine::Engine& e, Worker& w) { e.DestroyImmediate(w.GetGameObject()); },
         1},
        {"the component at once", [](engine::Engine& e, Worker& w) { e.DestroyImmediate(w); }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.How);
        Steps.clear();
        Worker& boss = MakeWorker("boss");
        Worker& worker = MakeWorker("worker");
        // Two frames in one routine: the boss's own and, inline, the worker's. Destroying the
        // worker should cut only the inner one.
        boss.StartRoutine(boss.Delegate(worker.Work(1.0)));
        Driver.Advance(0.2);
        EXPECT_EQ(Steps, (std::vector<std::string>{"worker works"}));
        c.Destroy(Engine, worker);
        // For the deferred case this runs 2 - 1 = 1 frame, in which the object goes but the boss
        // does not go on yet. For the immediate cases it runs none.
        Driver.Frames(c.FramesUntilGone - 1);
        EXPECT_EQ(Steps, (std::vector<std::string>{"worker works"}));
        Driver.Frames(1);
        EXPECT_EQ(Steps, (std::vector<std::string>{"worker works", "boss goes on"}))
            << "the awaiting routine goes on at the next routine step";
        // Runs well past the worker's wait of 1 second, so a leftover timer would show up as a
        // second beat or entry.
        Driver.Advance(1.5);
        EXPECT_EQ(boss.Beats, 1);
        EXPECT_EQ(Engine.Routines().Count(), 0u);
        // Clears the boss away before the next case makes another of the same name.
        Engine.DestroyImmediate(boss.GetGameObject());
    }
}

TEST_F(RoutineTest, DestroyingAComponentEndsOnlyTheInlineFramesAtAndBelowItsOwn)
{
    Worker& boss = MakeWorker("boss");
    Worker& middle = MakeWorker("middle");
    Worker& inner = MakeWorker("inner");
    // The middle's frame goes, and the inner one it awaits goes with it.
    boss.StartRoutine(boss.Delegate(middle.Delegate(inner.Work(1.0))));
    Driver.Advance(0.2);
    Engine.Destroy(middle.GetGameObject());
    Driver.Advance(1.5);
    EXPECT_EQ(Steps, (std::vector<std::string>{"inner works", "boss goes on"}));
    // The inner worker itself is still alive, but its frame was cut in the wait, so it never
    // counted a beat.
    EXPECT_EQ(inner.Beats, 0);

    // Only the inner frame goes: the middle one goes on, then the boss.
    Steps.clear();
    Worker& middle2 = MakeWorker("middle2");
    boss.StartRoutine(boss.Delegate(middle2.Delegate(inner.Work(1.0))));
    Driver.Advance(0.2);
    // Removes just the component at the bottom of the chain, so both awaiting frames above it are
    // still valid and go on in order.
    Engine.DestroyImmediate(inner);
    Driver.Frames(2);
    EXPECT_EQ(Steps, (std::vector<std::string>{"inner works", "middle2 goes on", "boss goes on"}));
    EXPECT_EQ(Engine.Routines().Count(), 0u);

    // The awaiting routine's own component goes first: nothing of it is left
    // for the other component to cut when it goes too.
    Steps.clear();
    Worker& chief = MakeWorker("chief");
    Worker& helper = MakeWorker("helper");
    chief.StartRoutine(chief.Delegate(helper.Work(1.0)));
    // Takes the whole chain, including the helper's inline frame, although the helper is still
    // alive.
    Engine.DestroyImmediate(chief.GetGameObject());
    helper.StartRoutine(helper.Work(0.5));
    Engine.DestroyImmediate(helper.GetGameObject());
    Driver.Advance(1.5);
    // One entry from the inline frame and one from the helper's own routine; neither gets to
    // "done", and the chief never goes on.
    EXPECT_EQ(Steps, (std::vector<std::string>{"helper works", "helper works"}));
    EXPECT_EQ(Engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, MemberRoutinesOfADestroyedComponentNeverRunAgain)
{
    // It destroys its own object mid-step: it runs on to its suspension, then ends.
    Worker& boss = MakeWorker("boss");
    Worker& suicidal = MakeWorker("suicidal");
    // The boss's component is untouched, so its frame takes over once the destroyed worker's frame
    // has reached its suspension.
    boss.StartRoutine(boss.Delegate(suicidal.DestroySelfAndWait()));
    Driver.Frames(2);
    EXPECT_EQ(Steps, (std::vector<std::string>{"suicidal destroys itself", "boss goes on"}));

    // A member routine of another component destroys the awaiting frame's
    // component and ends at once: that frame does not go on with a gone `this`.
    Steps.clear();
    Worker& middle = MakeWorker("middle");
    Worker& wrecker = MakeWorker("wrecker");
    // Three frames deep: the innermost destroys the component of the middle one and returns.
    // Control has to skip the middle frame and land in the boss's.
    boss.StartRoutine(boss.Delegate(middle.Delegate(wrecker.DestroyAndFinish(middle.GetGameObject()))));
    Driver.Frames(1);
    EXPECT_EQ(Steps, (std::vector<std::string>{"wrecker destroys middle", "boss goes on"}));
    Steps.clear();
    Worker& doomed = MakeWorker("doomed");
    // Here the destroyed component owns the outermost frame, so nobody is left to go on and the
    // routine simply ends.
    doomed.StartRoutine(doomed.Delegate(wrecker.DestroyAndFinish(doomed.GetGameObject())));
    Driver.Frames(1);
    EXPECT_EQ(Steps, (std::vector<std::string>{"wrecker destroys doomed"}));
    EXPECT_EQ(Engine.Routines().Count(), 0u);

    // Its condition is not polled once it is gone.
    Steps.clear();
    bool flag = false;
    Worker& watcher = MakeWorker("watcher");
    boss.StartRoutine(boss.Delegate(watcher.WorkUntil(flag)));
    Driver.Frames(2);
    Engine.Destroy(watcher.GetGameObject());
    Driver.Frames(2);
    // If the condition were still checked, this would let it pass and add "watcher saw the flag".
    flag = true;
    Driver.Frames(2);
    EXPECT_EQ(Steps, (std::vector<std::string>{"boss goes on"}));

    // Started on another component, it still ends with its own.
    Steps.clear();
    Worker& lent = MakeWorker("lent");
    // Ownership is twofold: the routine is started on the host, but its body uses the lent worker,
    // so the end of either must end it.
    EXPECT_FALSE(Owner->StartRoutine(lent.Work(1.0)).IsNull());
    Engine.Destroy(lent.GetGameObject());
    Driver.Advance(1.5);
    EXPECT_EQ(Steps, (std::vector<std::string>{"lent works"}));
    EXPECT_EQ(Engine.Routines().Count(), 0u);

    // Made before its component went and awaited after: it never runs.
    Steps.clear();
    Worker& early = MakeWorker("early");
    // Created but not started, so "early works" has not been written when its component goes.
    engine::Routine made = early.Work(1.0);
    Engine.DestroyImmediate(early.GetGameObject());
    // The routine is moved, as the awaiting frame takes it over. The boss goes on within this
    // call, without a frame in between.
    boss.StartRoutine(boss.Delegate(std::move(made)));
    EXPECT_EQ(Steps, (std::vector<std::string>{"boss goes on"}));

    // Deactivating its object does not end it: it runs as part of the awaiting routine.
    Steps.clear();
    Worker& hidden = MakeWorker("hidden");
    boss.StartRoutine(boss.Delegate(hidden.Work(0.5)));
    // Only the object on which a routine was started ends it by deactivation; this one was started
    // on the boss, so the wait of 0.5 runs to its end.
    hidden.GetGameObject().SetActive(false);
    Driver.Advance(1.0);
    EXPECT_EQ(Steps, (std::vector<std::string>{"hidden works", "hidden done", "boss goes on"}));
}

TEST_F(RoutineTest, AConditionThatStopsItsOwnRoutineEndsIt)
{
    struct Case
    {
        const char* How;
        // Takes the handle by value; cases that stop through the owner or its object ignore it.
        void (*Stop)(engine::Engine&, Host&, engine::RoutineHandle);
        bool NeedsHandle; // the handle exists only once StartRoutine returned
    };
    const Case cases[] = {
        {"its own handle", [](engine::Engine&, Host& h, engine::RoutineHandle r) { h.StopRoutine(r); }, true},
        {"all of its owner", [](engine::Engine&, Host& h, engine::RoutineHandle) { h.StopAllRoutines(); },
         false},
        {"its owner destroyed",
         [](engine::Engine& e, Host& h, engine::RoutineHandle) { e.DestroyImmediate(h); }, false},
        {"its object deactivated",
         [](engine::Engine&, Host& h, engine::RoutineHandle) { h.GetGameObject().SetActive(false); }, false},
    };
    // On the first check (at the co_await itself) or on a later poll in the routine step.
    for (int stopAt : {1, 2})
    {
        for (const Case& c : cases)
        {
            if (stopAt == 1 && c.NeedsHandle)
            {
                continue;
            }
            SCOPED_TRACE(std::string(c.How) + " on check " + std::to_string(stopAt));
            Steps.clear();
            engine::GameObject& object = Main->CreateGameObject("stopper");
            Host& host = object.AddComponent<Host>();
            // Declared before the routine and captured by reference, so the value assigned after
            // StartRoutine is seen by later checks.
            engine::RoutineHandle self;
            int polls = 0;
            auto routine = [&]() -> engine::Routine
            {
                co_await engine::WaitUntil(
                    [&]
                    {
                        if (++polls == stopAt)
                        {
                            c.Stop(Engine, host, self);
                        }
                        // The condition holds on the very check that stops the routine, so only
                        // the stop keeps the entry below from being written.
                        return polls >= stopAt;
                    });
                Steps.push_back("never");
            };
            auto other = [&]() -> engine::Routine
            {
                co_await engine::WaitForSeconds(0.1);
                Steps.push_back("the other routine goes on");
            };
            self = host.StartRoutine(routine());
            // A second routine of another owner shows that the scheduler carries on after one
            // ended in the middle of its check.
            Owner->StartRoutine(other());
            Driver.Advance(0.2);
            // No check may follow the one that stopped it.
            EXPECT_EQ(polls, stopAt);
            EXPECT_EQ(Steps, (std::vector<std::string>{"the other routine goes on"}));
            EXPECT_EQ(Engine.Routines().Count(), 0u);
            // In one case only the component was destroyed and in others nothing was, so the
            // object has to be removed here.
            Engine.DestroyImmediate(object);
        }
    }
}

TEST_F(RoutineTest, NanAndNegativeWaitsResumeOnTheNextFrame)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false with any time, so a wait that relied on a plain "time reached" comparison
    // would never end.
    const double waits[] = {nan, -nan, -1.0, 0.0, -std::numeric_limits<double>::infinity()};
    for (double seconds : waits)
    {
        SCOPED_TRACE(seconds);
        int resumed = 0;
        auto gameWait = [&]() -> engine::Routine
        {
            co_await engine::WaitForSeconds(seconds);
            ++resumed;
        };
        auto realWait = [&]() -> engine::Routine
        {
            co_await engine::WaitForSecondsRealtime(seconds);
            ++resumed;
        };
        Owner->StartRoutine(gameWait());
        Owner->StartRoutine(realWait());
        // Even a wait of 0 or less suspends first, so nothing resumes inside StartRoutine.
        EXPECT_EQ(resumed, 0);
        Driver.Frames(1);
        EXPECT_EQ(resumed, 2);
    }
    EXPECT_EQ(Engine.Routines().Count(), 0u);
}

// Runs an action when it goes, as a routine's local: when the routine's frame
// is destroyed.
struct OnExit
{
    // Must be set: calling an empty function would throw out of the destructor and end the
    // program. A copy of the struct would run the action once more, so it is built in place.
    std::function<void()> Action;
    ~OnExit() { Action(); }
};

TEST_F(RoutineTest, DestructorsOfARoutinesLocalsMayStopRoutines)
{
    struct Case
    {
        const char* What;
        void (*End)(engine::Engine&, Host&);
    };
    const Case cases[] = {
        {"its owner stops all", [](engine::Engine&, Host& h) { h.StopAllRoutines(); }},
        {"its owner is destroyed", [](engine::Engine& e, Host& h) { e.DestroyImmediate(h.GetGameObject()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        Host& host = Main->CreateGameObject("guarded").AddComponent<Host>();
        // The routines hold pointers to these variables and read them only when they exit, so a
        // handle assigned after its routine was created is still seen.
        engine::RoutineHandle first, second, third;
        int exits = 0;
        // Each one's local stops another routine (or itself) of the same owner as it goes.
        auto guarded = [&](engine::RoutineHandle* stops) -> engine::Routine
        {
            OnExit exit{[&, stops]
                        {
                            ++exits;
                            host.StopRoutine(*stops);
                        }};
            co_await engine::WaitForSeconds(10.0);
        };
        // The stops overlap on purpose: the first stops the second, the second stops itself and
        // the third stops the first.
        first = host.StartRoutine(guarded(&second));
        second = host.StartRoutine(guarded(&second));
        third = host.StartRoutine(guarded(&first));
        Driver.Frames(1);
        c.End(Engine, host);
        // Each local runs exactly once, although its routine may be stopped both by the owner and
        // by another local.
        EXPECT_EQ(exits, 3);
        EXPECT_EQ(Engine.Routines().Count(), 0u);
        Driver.Frames(1);
        // Looked up by name, because in the second case the object is gone and `host` must not be
        // used any more.
        if (engine::GameObject* left = Main->FindRoot("guarded"))
        {
            Engine.DestroyImmediate(*left);
        }
    }
}

} // namespace

namespace
{
// Ends without suspending, so awaiting it hands control straight back within the same step.
engine::Routine Counted(int* count)
{
    ++*count;
    co_return;
}

engine::Routine AwaitsManyInline(int times, int* count, bool* done)
{
    for (int i = 0; i < times; ++i)
    {
        co_await Counted(count);
    }
    // Keeps the routine alive past its first step, so the test can tell the loop's end from the
    // routine's end.
    co_await engine::WaitForNextFrame{};
    *done = true;
}
} // namespace

// Each inline await that ends at once is two hand-overs (into the awaited
// routine and back); they go through the scheduler's loop, so the stack does
// not grow with their number, with or without tail calls.
TEST_F(RoutineTest, AMillionInlineAwaitsInOneStepKeepTheStackFlat)
{
    // Two million hand-overs: even at 16 bytes of stack each they would need 32 MB, more than a
    // usual thread stack holds.
    constexpr int Times = 1000000;
    int count = 0;
    bool done = false;
    Owner->StartRoutine(AwaitsManyInline(Times, &count, &done));
    // The whole loop has run inside StartRoutine, before any frame.
    EXPECT_EQ(count, Times);
    Driver.Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(Engine.Routines().Count(), 0u);
}
