#include "app/run/WindowPacing.h"

#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace app::test
{
namespace
{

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
        WindowPacing pacing(false, path.c_str());
        pacing.Count(true, true);
        pacing.Count(true, false);
        pacing.Count(false, false); // asleep
    }                               // the last line is written as the window closes
    std::ifstream file(path);
    double seconds = -1.0;
    unsigned long long stepped = 0;
    unsigned long long drawn = 0;
    ASSERT_TRUE(file >> seconds >> stepped >> drawn);
    EXPECT_GE(seconds, 0.0);
    EXPECT_EQ(stepped, 2u);
    EXPECT_EQ(drawn, 1u);
}

} // namespace
} // namespace app::test
