/*
 * Scripted input is queued up front and handed out poll by poll, one poll standing for one frame.
 * The first test follows a tap, a back key and a pause through three polls; the second checks that
 * a quit requested through the app object comes out of the same event source.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace platform
{
namespace
{

TEST(ScriptedEventsTest, EventsArriveOnTheirFrames)
{
    ScriptedEvents events;
    // A tap takes two frames: finger down on the first poll and up on the second. The 2 given to
    // the other events puts them on the third, counting from zero.
    events.QueueTap(10.0f, 20.0f, 7);
    events.QueueBackKey(2);
    events.QueuePause(true, 2);

    FrameEvents frame;
    events.PollEvents(frame);
    ASSERT_EQ(frame.Input.size(), 1u);
    EXPECT_EQ(frame.Input[0].Type, InputEventType::PointerDown);
    EXPECT_EQ(frame.Input[0].FingerId, 7);
    EXPECT_EQ(frame.Input[0].X, 10.0f);

    // Clearing before each poll keeps the counts below to the events of that one frame.
    frame.Clear();
    events.PollEvents(frame);
    ASSERT_EQ(frame.Input.size(), 1u);
    EXPECT_EQ(frame.Input[0].Type, InputEventType::PointerUp);

    frame.Clear();
    events.PollEvents(frame);
    ASSERT_EQ(frame.Input.size(), 1u);
    EXPECT_EQ(frame.Input[0].Type, InputEventType::BackKeyDown);
    ASSERT_EQ(frame.App.size(), 1u);
    EXPECT_TRUE(frame.App[0].Paused);
    EXPECT_TRUE(events.IsEmpty());
}

TEST(ScriptedEventsTest, QuitFromTheGameIsRecordedAndReportedOnce)
{
    HeadlessPlatform platform;
    platform.App().OpenUri("market://details?id=crumbleworks.idle");
    platform.App().Quit();
    platform.App().Quit();

    EXPECT_EQ(platform.App().OpenedUris(), std::vector<std::string>{"market://details?id=crumbleworks.idle"});
    // Both calls are counted, yet the poll below delivers a single quit event.
    EXPECT_EQ(platform.App().QuitCalls(), 2);
    EXPECT_TRUE(platform.App().QuitRequested());
    FrameEvents frame;
    platform.Services().Events->PollEvents(frame);
    ASSERT_EQ(frame.App.size(), 1u);
    EXPECT_EQ(frame.App[0].Type, AppEventType::Quit);
}

} // namespace
} // namespace platform
