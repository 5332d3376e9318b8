#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/routine/Waits.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define CW_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CW_TEST_ASAN 1
#endif
#endif

namespace
{

#ifdef CW_TEST_ASAN
struct Host : engine::Component
{
};

engine::Routine Leak(int** local)
{
    int value = 7;
    *local = &value; // lives in the routine's frame
    co_await engine::WaitForNextFrame{};
    ++value;
}
#endif

// The frame pool keeps freed frames for reuse; under AddressSanitizer a frame
// in the pool must still read as freed, so a dangling use is reported.
TEST(RoutineFramePoolTest, UseOfAFinishedRoutinesFrameIsReported)
{
#ifndef CW_TEST_ASAN
    GTEST_SKIP() << "needs AddressSanitizer";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            engine::Engine engine;
            engine::HeadlessDriver driver{engine};
            engine::Scene& scene = engine.Scenes().CreateScene("Main");
            Host& host = scene.CreateGameObject("host").AddComponent<Host>();
            engine.Scenes().FinishBuilding(scene);
            int* local = nullptr;
            host.StartRoutine(Leak(&local));
            driver.Frames(1); // the routine ends; its frame goes back to the pool
            *static_cast<volatile int*>(local) = 1;
        },
        "use-after-poison");

    // A frame taken from the pool again is usable as a whole.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::Scene& scene = engine.Scenes().CreateScene("Main");
    Host& host = scene.CreateGameObject("host").AddComponent<Host>();
    engine.Scenes().FinishBuilding(scene);
    for (int round = 0; round < 3; ++round)
    {
        int* local = nullptr;
        host.StartRoutine(Leak(&local));
        EXPECT_EQ(*local, 7);
        driver.Frames(1);
    }
    EXPECT_EQ(engine.Routines().Count(), 0u);
#endif
}

} // namespace
