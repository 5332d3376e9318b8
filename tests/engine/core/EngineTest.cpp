/*
 * Checks that frame hooks can be added and removed by a hook while their step is running. Each
 * test registers hooks that write to a vector as they run, steps one frame and compares the order,
 * then steps a second frame to see what stayed registered. A hook is removed with the same Action
 * it was added with.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Four hooks in one step; the second one removes hooks while the step runs.
struct HookCase
{
    const char* Name;
    std::vector<int> Removed; // by the second hook, in this order
};

TEST(EngineTest, RemovingHooksFromAHookStillRunsEveryOtherHook)
{
    const std::vector<HookCase> cases = {
        {"itself", {1}},
        {"an earlier hook", {0}},
        {"a later hook", {2}},
        {"itself and the one before", {1, 0}},
        {"every hook", {3, 2, 1, 0}},
    };
    for (const HookCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        engine::Engine engine;
        engine::HeadlessDriver driver(engine);
        std::vector<int> ran;
        std::vector<engine::Action> hooks;
        for (int i = 0; i < 4; ++i)
        {
            // The lambda refers to the hooks vector, which is complete before the first frame, so
            // hook 1 can look up any of the four by index.
            hooks.emplace_back(
                [&ran, &hooks, &engine, &c, i]
                {
                    ran.push_back(i);
                    if (i != 1)
                    {
                        return;
                    }
                    for (int removed : c.Removed)
                    {
                        engine.RemoveFrameHook(engine::FramePhase::LateUpdate,
                                               hooks[static_cast<std::size_t>(removed)]);
                    }
                });
        }
        for (const engine::Action& hook : hooks)
        {
            engine.AddFrameHook(engine::FramePhase::LateUpdate, hook);
        }

        driver.Frames(1);
        std::vector<int> expected;
        for (int i = 0; i < 4; ++i)
        {
            // In the first frame hook 0 has already run and hook 1 is running, so removal can only
            // silence hooks 2 and 3. Removing every hook still gives 0, 1.
            const bool removedLater =
                i > 1 && std::find(c.Removed.begin(), c.Removed.end(), i) != c.Removed.end();
            if (!removedLater)
            {
                expected.push_back(i);
            }
        }
        EXPECT_EQ(ran, expected) << "a removed hook that has not run yet does not run";

        ran.clear();
        driver.Frames(1);
        expected.clear();
        for (int i = 0; i < 4; ++i)
        {
            // From the second frame on each removed hook is missing, whatever its place: removing
            // 1 and 0 leaves 2, 3.
            if (std::find(c.Removed.begin(), c.Removed.end(), i) == c.Removed.end())
            {
                expected.push_back(i);
            }
        }
        EXPECT_EQ(ran, expected);
        for (int i = 0; i < 4; ++i)
        {
            // Some of these were already removed by hook 1, so removing a hook that is no longer
            // registered has to be harmless.
            engine.RemoveFrameHook(engine::FramePhase::LateUpdate, hooks[static_cast<std::size_t>(i)]);
        }
    }
}

// Hooks run in place: one that adds many hooks (more than the list has room
// for) and removes itself still reads its own state afterwards, and the
// added hooks run in the same step, after the others, then every step.
TEST(EngineTest, HooksAddedByAHookRunInTheSameStepAfterTheOthers)
{
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    std::vector<std::string> ran;
    const std::string name(40, 'a'); // a heap copy in the hook's own state
    // Declared before it is assigned because the lambda refers to it by name to remove itself;
    // name, in contrast, is captured by value.
    engine::Action adder;
    adder = engine::Action(
        [&, name]
        {
            for (int i = 0; i < 64; ++i)
            {
                engine.AddFrameHook(
                    engine::FramePhase::LateUpdate,
                    engine::Action([&ran, i] { ran.push_back("added " + std::to_string(i)); }));
            }
            engine.RemoveFrameHook(engine::FramePhase::LateUpdate, adder);
            ran.push_back(name);
        });
    engine.AddFrameHook(engine::FramePhase::LateUpdate, adder);
    engine.AddFrameHook(engine::FramePhase::LateUpdate, engine::Action([&] { ran.push_back("second"); }));

    driver.Frames(1);
    // One entry from the adder, one from the second hook and 64 from the added ones make 66.
    ASSERT_EQ(ran.size(), 66u);
    EXPECT_EQ(ran[0], name) << "the running hook's state survived the adds";
    EXPECT_EQ(ran[1], "second");
    EXPECT_EQ(ran[2], "added 0");
    EXPECT_EQ(ran[65], "added 63");

    ran.clear();
    driver.Frames(1);
    ASSERT_EQ(ran.size(), 65u) << "the adder is gone, the added ones stay";
    EXPECT_EQ(ran[0], "second");
    EXPECT_EQ(ran[1], "added 0");
}

} // namespace
