/*
 * Feeds hand-made pointer and key events to engine::Input and checks what game code would see
 * frame by frame. Send only hands an event over; phases, positions and the back key are read after
 * the HeadlessDriver has run a frame, so the number of frames between sends is part of each case.
 * Unless a test names a finger, its events share one finger id and the checks look at touch 0.
 */
#include "engine/input/Input.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

using platform::InputEvent;
using platform::InputEventType;

class InputTest : public ::testing::Test
{
protected:
    // Declared first because the input and the driver are both built from it; members are built in
    // this order and destroyed in reverse.
    Engine TheEngine;
    Input TheInput{TheEngine};
    HeadlessDriver Driver{TheEngine};

    void Send(InputEventType type, float x, float y, std::int64_t finger = 7)
    {
        TheInput.Feed(InputEvent{type, x, y, finger});
    }
    TouchPhase Phase() const { return TheInput.GetTouch(0).Phase; }
};

TEST_F(InputTest, FirstTouchGoesThroughItsPhases)
{
    EXPECT_EQ(TheInput.TouchCount(), 0);
    EXPECT_EQ(Phase(), TouchPhase::Canceled); // nothing touches the screen
    // Asking for touch 0 while there is none is allowed and gives a zero position.
    EXPECT_EQ(TheInput.GetTouch(0).Position, glm::vec2(0.0f));

    Send(InputEventType::PointerDown, 100, 200);
    Driver.Frames(1);
    ASSERT_EQ(TheInput.TouchCount(), 1);
    EXPECT_EQ(Phase(), TouchPhase::Began);
    EXPECT_EQ(TheInput.GetTouch(0).Position, glm::vec2(100, 200));

    Driver.Frames(1);
    EXPECT_EQ(Phase(), TouchPhase::Stationary);

    Send(InputEventType::PointerMove, 110, 190);
    Send(InputEventType::PointerMove, 120, 180);
    Driver.Frames(1);
    EXPECT_EQ(Phase(), TouchPhase::Moved);
    // Both moves fall into one frame and add up: from (100, 200) to (120, 180) is (20, -20).
    EXPECT_EQ(TheInput.GetTouch(0).DeltaPosition, glm::vec2(20, -20));

    Send(InputEventType::PointerUp, 125, 175);
    Driver.Frames(1);
    // A lifted touch stays in the list for one frame, at the place where it was lifted, so that
    // Ended can be seen. The next frame drops it.
    EXPECT_EQ(TheInput.TouchCount(), 1);
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    EXPECT_EQ(TheInput.GetTouch(0).Position, glm::vec2(125, 175));
    Driver.Frames(1);
    EXPECT_EQ(TheInput.TouchCount(), 0);

    Send(InputEventType::PointerDown, 1, 1);
    Driver.Frames(1);
    Send(InputEventType::PointerCancel, 1, 1);
    Driver.Frames(1);
    EXPECT_EQ(Phase(), TouchPhase::Canceled);
    Driver.Frames(1);
    EXPECT_EQ(TheInput.TouchCount(), 0);
}

TEST_F(InputTest, ATapBetweenTwoFramesIsNotLost)
{
    Send(InputEventType::PointerDown, 5, 5);
    Send(InputEventType::PointerUp, 5, 5);
    Send(InputEventType::PointerDown, 9, 9); // and a second tap right after
    Send(InputEventType::PointerUp, 9, 9);
    // Four events take four frames, one phase each. Applied all in one frame, they would hide both
    // Began phases.
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                   TouchPhase::Ended};
    for (TouchPhase phase : expected)
    {
        Driver.Frames(1);
        ASSERT_EQ(TheInput.TouchCount(), 1);
        EXPECT_EQ(Phase(), phase);
    }
    Driver.Frames(1);
    EXPECT_EQ(TheInput.TouchCount(), 0);
}

TEST_F(InputTest, FingersKeepTheirOrderAndTheMouseHovers)
{
    Send(InputEventType::PointerDown, 10, 10, 1);
    Driver.Frames(1);
    Send(InputEventType::PointerDown, 20, 20, 2);
    Driver.Frames(1);
    ASSERT_EQ(TheInput.TouchCount(), 2);
    EXPECT_EQ(TheInput.GetTouch(0).FingerId, 1);
    EXPECT_EQ(TheInput.GetTouch(1).Phase, TouchPhase::Began);
    Send(InputEventType::PointerUp, 10, 10, 1);
    // Finger 1 needs one frame to show Ended and a second to leave the list.
    Driver.Frames(2);
    EXPECT_EQ(TheInput.TouchCount(), 1);
    EXPECT_EQ(TheInput.GetTouch(0).FingerId, 2); // the remaining finger is now first

    // A mouse move without a button is hover, not a touch; an unknown finger's up is ignored.
    Send(InputEventType::PointerMove, 300, 400, InputEvent::MouseFingerId);
    Send(InputEventType::PointerUp, 1, 1, 99);
    Driver.Frames(1);
    EXPECT_EQ(TheInput.TouchCount(), 1);
    ASSERT_TRUE(TheInput.HoverPosition().has_value());
    EXPECT_EQ(*TheInput.HoverPosition(), glm::vec2(300, 400));
}

TEST_F(InputTest, BackKeyIsDownForOneFrame)
{
    Send(InputEventType::BackKeyDown, 0, 0);
    EXPECT_FALSE(TheInput.BackKeyDown()); // not before the frame's input step
    Driver.Frames(1);
    EXPECT_TRUE(TheInput.BackKeyDown());
    // No key-up is ever sent; the flag clears by itself in the next frame.
    Driver.Frames(1);
    EXPECT_FALSE(TheInput.BackKeyDown());
}

} // namespace
} // namespace engine
