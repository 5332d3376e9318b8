/*
 * Checks the two ways a frame loop ends: a quit event from the event source, or a callback that
 * returns false. Scripted events take the place of SDL's, so the frame of each event is known.
 */
#include "platform/sdl/SdlFrameLoop.h"

#include "platform/headless/ScriptedEvents.h"

#include <gtest/gtest.h>
#include <vector>

namespace platform
{
namespace
{

TEST(SdlFrameLoopTest, RunsUntilTheFrameThatCarriesQuit)
{
    ScriptedEvents events;
    events.QueueBackKey(1);
    events.QueueQuit(3);
    SdlFrameLoop loop(events);
    // The callback returns true on each frame, so only the quit can end this run.
    loop.SetTargetFrameRate(0);

    std::vector<double> deltas;
    std::vector<std::size_t> inputCounts;
    bool sawQuit = false;
    loop.Run(
        [&](double delta, const FrameEvents& frame)
        {
            deltas.push_back(delta);
            inputCounts.push_back(frame.Input.size());
            // Overwritten on each frame, so at the end it tells whether the last frame carried the
            // quit.
            sawQuit = !frame.App.empty();
            return true;
        });

    // The quit is queued for frame 3 and frames count from 0, so the callback runs 4 times. The
    // back key appears on frame 1 alone.
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_EQ(deltas[0], 0.0);
    for (double delta : deltas)
    {
        EXPECT_GE(delta, 0.0);
    }
    EXPECT_EQ(inputCounts, (std::vector<std::size_t>{0, 1, 0, 0}));
    EXPECT_TRUE(sawQuit) << "the game gets the quit before the loop ends";
}

TEST(SdlFrameLoopTest, StopsWhenTheCallbackSaysSo)
{
    ScriptedEvents events;
    SdlFrameLoop loop(events);
    loop.SetTargetFrameRate(1000);
    int frames = 0;
    // Returns true for frames 1 and 2 and false on the third, which still counts as run.
    loop.Run([&](double, const FrameEvents&) { return ++frames < 3; });
    EXPECT_EQ(frames, 3);
}

} // namespace
} // namespace platform
