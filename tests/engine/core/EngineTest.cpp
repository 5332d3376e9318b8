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
            if (std::find(c.Removed.begin(), c.Removed.end(), i) == c.Removed.end())
            {
                expected.push_back(i);
            }
        }
        EXPECT_EQ(ran, expected);
        for (int i = 0; i < 4; ++i)
        {
            engine.RemoveFrameHook(engine::FramePhase::LateUpdate, hooks[static_cast<std::size_t>(i)]);
        }
    }
}

} // namespace
