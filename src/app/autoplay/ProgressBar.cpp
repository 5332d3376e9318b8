/*
 * Draws a text progress line over itself on an output stream. Update is called with the game time
 * reached, filters out most calls by count and then by wall time, and writes what Line composes.
 * m_Drawn remembers how many characters may be on screen, so that shorter lines cover longer ones
 * and Finish can blank the whole line.
 */
#include "app/autoplay/ProgressBar.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace app
{

namespace
{
// Calls between two looks at the clock: a frame takes microseconds headless.
constexpr std::uint32_t ClockEvery = 64;

// 1:05:09 or 12:34, whole seconds.
std::string ClockText(double seconds)
{
    // Negative times count as 0 and fractions are cut, so 59.9 shows as 0:59. For 3909 the parts
    // are 1, 65 % 60 = 5 and 9, giving 1:05:09.
    const auto total = static_cast<long long>(std::max(0.0, seconds));
    char text[32];
    if (total >= 3600)
    {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    }
    else
    {
        std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
    }
    return text;
}
} // namespace

double ProgressBar::SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// m_Start calls m_Clock, which works because members are initialised in the order they are
// declared and the clock comes first.
ProgressBar::ProgressBar(std::ostream& out, double totalGameSeconds, Clock clock)
    : m_Out(out), m_Total(totalGameSeconds), m_Clock(std::move(clock)), m_Start(m_Clock())
{
}

std::string ProgressBar::Line(double gameSeconds, double totalGameSeconds, double wallSeconds)
{
    // A total of zero counts as done and avoids the division. For 900 of 3600 s, done is 0.25 and
    // 7.5 is cut to 7 marks and 23 blanks.
    const double done = totalGameSeconds > 0.0 ? std::clamp(gameSeconds / totalGameSeconds, 0.0, 1.0) : 1.0;
    const int filled = static_cast<int>(done * Width);
    std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(Width - filled), ' ') + "] ";
    char figures[96];
    std::snprintf(figures, sizeof figures, "%3d%%  %s of %s game time", static_cast<int>(done * 100.0),
                  ClockText(gameSeconds).c_str(), ClockText(totalGameSeconds).c_str());
    line += figures;
    if (wallSeconds > 0.0)
    {
        std::snprintf(figures, sizeof figures, ", %.0fx", gameSeconds / wallSeconds);
        line += figures;
    }
    return line;
}

void ProgressBar::Update(double gameSeconds)
{
    // The first call passes, then one in 64.
    if (m_Calls++ % ClockEvery != 0)
    {
        return;
    }
    const double wall = m_Clock() - m_Start;
    // m_LastDraw is negative until the first draw, which therefore waits only for the quiet time.
    if (wall < QuietSeconds || (m_LastDraw >= 0.0 && wall - m_LastDraw < 1.0 / RedrawsPerSecond))
    {
        return;
    }
    m_LastDraw = wall;
    const std::string line = Line(gameSeconds, m_Total, wall);
    // Pad over a longer line drawn before.
    m_Out << '\r' << line << std::string(m_Drawn > line.size() ? m_Drawn - line.size() : 0, ' ')
          << std::flush;
    // Keeps the longest length so far, since Finish must blank that many characters.
    m_Drawn = std::max(m_Drawn, line.size());
}

void ProgressBar::Finish()
{
    if (m_Drawn > 0)
    {
        m_Out << '\r' << std::string(m_Drawn, ' ') << '\r' << std::flush;
        m_Drawn = 0;
    }
}

} // namespace app
