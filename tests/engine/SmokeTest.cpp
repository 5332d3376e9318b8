/*
 * Advances a bare engine headless by one second and expects 60 frames.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

TEST(EngineSmoke, RunsFrames)
{
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    driver.Advance(1.0);
    EXPECT_EQ(engine.GetTime().FrameCount(), 60u);
}
