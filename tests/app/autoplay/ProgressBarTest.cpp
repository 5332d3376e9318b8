// The headless run's progress bar, on a clock the test moves.

#include "app/autoplay/ProgressBar.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace app::test
{
namespace
{

int Redraws(const std::string& text)
{
    int count = 0;
    for (const char c : text)
    {
        count += c == '\r' ? 1 : 0;
    }
    return count;
}

// Quiet in the first second, then at most ten redraws a second however
// often it is called, and gone from the line at the end.
TEST(ProgressBarTest, WaitsASecondRedrawsTenTimesASecondAndClearsItsLine)
{
    std::ostringstream out;
    double now = 0.0;
    ProgressBar bar(out, 600.0, [&now] { return now; });
    const auto play = [&](double wallSeconds, int calls)
    {
        for (int i = 0; i < calls; ++i)
        {
            now += wallSeconds / calls;
            bar.Update(now * 300.0);
        }
    };
    play(0.9, 10'000);
    EXPECT_EQ(out.str(), "") << "a run shorter than a second shows nothing";
    play(1.0, 10'000);
    const std::string drawn = out.str();
    EXPECT_GE(Redraws(drawn), 8);
    EXPECT_LE(Redraws(drawn), 11);
    EXPECT_NE(drawn.rfind("%  9:"), std::string::npos) << "near the end: " << drawn;
    EXPECT_NE(drawn.rfind(" of 10:00 game time, 300x"), std::string::npos) << drawn;

    bar.Finish();
    const std::string cleared = out.str().substr(drawn.size());
    EXPECT_EQ(cleared.find_first_not_of(" \r"), std::string::npos) << "only blanks over the bar: " << cleared;
    EXPECT_EQ(cleared.back(), '\r');
}

TEST(ProgressBarTest, LineShowsHoursAndAFullBarAtTheEnd)
{
    EXPECT_EQ(ProgressBar::Line(8.0 * 3600.0, 8.0 * 3600.0, 9.6),
              "[" + std::string(ProgressBar::Width, '#') + "] 100%  8:00:00 of 8:00:00 game time, 3000x");
    EXPECT_EQ(ProgressBar::Line(0.0, 90.0, 0.0).substr(0, 2), "[ ") << "empty at the start";
}

} // namespace
} // namespace app::test
