/*
 * Checks the window loop's pacing rules: the frame rate, whether a frame is drawn, how long a
 * still loop may wait, and how that wait is then stepped. The frame tables feed one WindowPacing
 * object row after row, so expected values depend on earlier rows and the order matters. The last
 * test joins the rules to a real engine: SecondsUntilWork goes into IdleWait, and the time waited
 * goes through CatchUpSteps into Engine::Frame. An object built with true as its first argument is
 * the reference that keeps the full rate and does not wait.
 */
#include "app/run/WindowPacing.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/event/Event.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TweenManager.h"
#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace app::test
{
namespace
{

struct Host : engine::Component
{
};

// The coroutine keeps a reference to `done`, so the caller's flag must stay alive until the
// routine has run.
engine::Routine WaitThenSet(double seconds, bool& done)
{
    co_await engine::WaitForSeconds(seconds);
    done = true;
}

// Frame by frame: whether a finger was down or input came, whether the UI's
// picture changed, and the rate the next frame runs at.
TEST(WindowPacingTest, CalmWhenUntouchedAndTheUiIsStillBackAtOnceOtherwise)
{
    struct Frame
    {
        bool Touched;
        bool UiChanged;
        int Rate;
        const char* Why;
    };
    // One UI change leaves the rate at 30, and the still row after it clears the run, so the sixth
    // row counts as a first change again; the second change in a row gives 60. A touch needs no
    // run: it gives 60 on its own frame.
    const std::vector<Frame> frames = {
        {false, false, 30, "untouched, still"},
        {true, false, 60, "a finger down"},
        {false, false, 30, "let go"},
        {false, true, 30, "one UI change (a number ticking over) is no animation"},
        {false, false, 30, "still again"},
        {false, true, 30, "a UI animation's first frame"},
        {false, true, 60, "its second: it moves"},
        {false, true, 60, "still moving"},
        {false, false, 30, "it ended"},
    };
    WindowPacing pacing(false, nullptr);
    for (const Frame& frame : frames)
    {
        EXPECT_EQ(pacing.FrameRate(60, frame.Touched, frame.UiChanged), frame.Rate) << frame.Why;
    }
    // The last row left the pacing calm, so 30 would come back here if the calm rate replaced the
    // target instead of only capping it.
    EXPECT_EQ(pacing.FrameRate(24, false, false), 24) << "a target below the calm rate stays";
    EXPECT_FALSE(pacing.ShouldDraw(false));
    EXPECT_TRUE(pacing.ShouldDraw(true));

    WindowPacing everyFrame(true, nullptr);
    EXPECT_EQ(everyFrame.FrameRate(60, false, false), 60);
    EXPECT_TRUE(everyFrame.ShouldDraw(false)) << "the reference draws every frame";
}

TEST(WindowPacingTest, TheStatsFileCountsFramesSteppedAndDrawn)
{
    platform::TempFolder folder;
    const std::string path = (folder.Path() / "stats.txt").string();
    {
        // The inner scope destroys this object before the file is opened, and `path` outlives it
        // because only its character pointer is handed over.
        WindowPacing pacing(false, path.c_str());
        pacing.Count(true, true);
        pacing.Count(true, false);
        pacing.Count(false, false); // asleep
    }                               // the last line is written as the window closes
    std::ifstream file(path);
    double seconds = -1.0;
    unsigned long long stepped = 0;
    unsigned long long drawn = 0;
    // Stops here if the file is missing or short, so the checks below do not run on the starting
    // values.
    ASSERT_TRUE(file >> seconds >> stepped >> drawn);
    EXPECT_GE(seconds, 0.0);
    EXPECT_EQ(stepped, 2u);
    EXPECT_EQ(drawn, 1u);
}

// Frame by frame: what came on screen, whether a finger was down or input
// came, the engine's next work, and how long the loop may wait for events.
TEST(WindowPacingTest, AStillScreenWaitsUntilTheEnginesNextWorkAtMostASecond)
{
    constexpr double Never = std::numeric_limits<double>::infinity();
    struct Frame
    {
        bool Drawn;
        bool Touched;
        double Work;
        double Wait;
        const char* Why;
    };
    // A wait needs two untouched, undrawn rows in succession; a drawn frame or a touch starts the
    // run again. Once still, the smaller of the work time and MaxIdleWait is used. Work due in
    // 0.05 s gives 0, as two frames at 30 a second last about 0.067 s. The NaN row still counts as
    // a still frame, so the row after it waits.
    const std::vector<Frame> frames = {
        {true, false, Never, 0.0, "a new picture"},
        {false, false, Never, 0.0, "one still frame is not yet a still screen"},
        {false, false, Never, WindowPacing::MaxIdleWait, "still: at most the longest wait"},
        {false, false, 0.4, 0.4, "a routine due later: until then"},
        {false, false, 0.05, 0.0, "due within two calm frames: stepped as paced"},
        {false, false, 0.0, 0.0, "a tween runs"},
        {false, true, Never, 0.0, "input came (it ended the wait)"},
        {false, false, Never, 0.0, "untouched again: one still frame"},
        {false, false, Never, WindowPacing::MaxIdleWait, "still again"},
        {true, false, Never, 0.0, "a text changed"},
        {false, false, std::nan(""), 0.0, "a broken clock"},
        {false, false, Never, WindowPacing::MaxIdleWait, "still"},
    };
    WindowPacing pacing(false, nullptr);
    for (const Frame& frame : frames)
    {
        EXPECT_EQ(pacing.IdleWait(frame.Work, frame.Drawn, frame.Touched), frame.Wait) << frame.Why;
    }
    WindowPacing everyFrame(true, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(everyFrame.IdleWait(Never, false, false), 0.0) << "the reference never waits";
    }
}

TEST(WindowPacingTest, AWaitIsSteppedInFramesNoLongerThanTheCap)
{
    struct Case
    {
        double Seconds;
        double Cap;
        int Steps;
    };
    // 0.31 s at a cap of 0.1 rounds up to 4 steps of 0.0775 s, but an excess of 1e-10 s does not
    // earn a second step. Zero seconds still takes one step, and a cap of zero or less turns
    // splitting off.
    const std::vector<Case> cases = {
        {0.0, 0.1, 1},  {0.05, 0.1, 1}, {0.1, 0.1, 1},  {0.1000000001, 0.1, 1}, {0.3, 0.1, 3},
        {0.31, 0.1, 4}, {1.0, 0.1, 10}, {1.1, 0.1, 11}, {5.0, 0.0, 1},          {5.0, -1.0, 1},
    };
    for (const Case& test : cases)
    {
        const int steps = WindowPacing::CatchUpSteps(test.Seconds, test.Cap);
        EXPECT_EQ(steps, test.Steps) << test.Seconds << " s, cap " << test.Cap;
        if (test.Cap > 0.0)
        {
            EXPECT_LE(test.Seconds / steps, test.Cap + 1e-9);
        }
    }
    // Converting a double beyond int's range to int is undefined in C++, so the count must be
    // limited before the conversion.
    EXPECT_GT(WindowPacing::CatchUpSteps(1e300, 0.1), 0) << "a wild figure neither overflows nor hangs";
}

// The window's loop on a manual clock: a still screen with a routine due
// later waits; input ends the wait early; the frame after steps the whole
// wait's game time; a tween the input started keeps the loop stepping.
TEST(WindowPacingTest, AWaitEndedByInputStepsItsGameTimeAndTheTweenItStartedRuns)
{
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    engine::Scene& scene = engine.Scenes().CreateScene("Main");
    engine::GameObject& object = scene.CreateGameObject("panel");
    Host& host = object.AddComponent<Host>();
    engine.Scenes().FinishBuilding(scene);
    bool due = false;
    // Taken before the routine starts, so `start` + 2.0 is when it falls due; the check on the
    // remaining work below relies on this.
    const double start = engine.GetTime().GameTime();
    host.StartRoutine(WaitThenSet(2.0, due));
    driver.Frames(1);

    WindowPacing pacing(false, nullptr);
    double wait = 0.0;
    // IdleWait gives 0 until the screen counts as still, so a few frames are stepped; the bound
    // makes a wait that never comes fail at the assertion instead of looping for ever.
    for (int i = 0; i < 3 && wait == 0.0; ++i)
    {
        engine.Frame(1.0 / 30.0);
        wait = pacing.IdleWait(engine.SecondsUntilWork(), false, false);
    }
    ASSERT_EQ(wait, WindowPacing::MaxIdleWait) << "the routine is due in about 2 s: a whole second's wait";

    // A tap 0.35 s into the wait: what the loop steps before the tap's frame.
    const double gameBefore = engine.GetTime().GameTime();
    const double waited = 0.35;
    const int steps = WindowPacing::CatchUpSteps(waited, engine.GetTime().MaximumDeltaTime());
    // The last step is held back until the tap is raised. Raised any earlier, the tap's 0.25 s
    // tween would use up time that passed before the tap. With a cap of 0.1 s, for example, 0.35 s
    // makes four steps of 0.0875 s, three of them here.
    for (int i = 0; i < steps - 1; ++i)
    {
        engine.Frame(waited / steps);
    }
    engine::Event<> tapped; // the tap's handler starts a tween
    tapped.Subscribe(engine::Action([&] { engine.Tweens().Scale(object, glm::vec3(1.2f), 0.25f); }));
    tapped.Raise();
    engine.Frame(waited / steps);
    EXPECT_NEAR(engine.GetTime().GameTime() - gameBefore, waited, 1e-9) << "no game time lost";
    EXPECT_EQ(pacing.IdleWait(engine.SecondsUntilWork(), true, true), 0.0) << "the tap's frame";
    // From the second of these frames the screen counts as still, so the zeros come from the
    // tween's work being due, not from the stillness rule.
    for (int i = 0; i < 3; ++i)
    {
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(pacing.IdleWait(engine.SecondsUntilWork(), false, false), 0.0) << "the tween runs";
    }
    driver.Advance(0.3); // the tween ends
    const double work = engine.SecondsUntilWork();
    EXPECT_NEAR(work, start + 2.0 - engine.GetTime().GameTime(), 1e-9) << "then the routine is next";
    pacing.IdleWait(work, false, false);
    EXPECT_GT(pacing.IdleWait(work, false, false), 0.0) << "still again: it waits";
    EXPECT_FALSE(due);
    // The loop waits in whole milliseconds, rounded up.
    const double slept = std::ceil(work * 1000.0) / 1000.0;
    // Rounding up keeps the sleep from ending just short of the due time: 1.2341 s of work becomes
    // 1.235 s, and the steps add up to all of it.
    const int rest = WindowPacing::CatchUpSteps(slept, engine.GetTime().MaximumDeltaTime());
    for (int i = 0; i < rest; ++i)
    {
        engine.Frame(slept / rest);
    }
    EXPECT_TRUE(due) << "woken when it was due";
}

} // namespace
} // namespace app::test
