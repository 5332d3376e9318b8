/*
 * Chooses the window loop's frame rate, its idle sleep and the steps that make up for the sleep,
 * and logs frame counts if asked. FrameRate and IdleWait compare with what the previous call was
 * told, so each is meant for one call per frame; a second call would count as another frame.
 */
#include "app/run/WindowPacing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace app
{

namespace
{
// Only a missing or empty value and exactly "0" mean off; "false" or "00" turn the setting on.
bool Set(const char* value)
{
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}
} // namespace

WindowPacing::WindowPacing()
    : WindowPacing(Set(std::getenv("CRUMBLEWORKS_DRAW_EVERY_FRAME")), std::getenv("CRUMBLEWORKS_FRAME_STATS"))
{
}

WindowPacing::WindowPacing(bool drawEveryFrame, const char* statsFile) : m_DrawEveryFrame(drawEveryFrame)
{
    if (statsFile != nullptr && *statsFile != '\0')
    {
        // Appending keeps the lines of earlier runs. If the file cannot be opened the pointer
        // stays null and no stats are written.
        m_Stats.reset(std::fopen(statsFile, "a"));
    }
}

WindowPacing::~WindowPacing()
{
    // Writes the last, partial second; the file closes afterwards, when the members are destroyed.
    if (m_Stats)
    {
        WriteStats(std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count());
    }
}

int WindowPacing::FrameRate(int target, bool touched, bool uiChanged)
{
    // Read before the next line overwrites it: changes of yes, yes, no, yes count as moving on the
    // second frame only.
    const bool uiMoving = uiChanged && m_UiChangedBefore;
    m_UiChangedBefore = uiChanged;
    if (m_DrawEveryFrame || touched || uiMoving || target <= 0)
    {
        return target;
    }
    // The calm rate is an upper bound: a target of 20 stays 20.
    return std::min(target, CalmFrameRate);
}

double WindowPacing::IdleWait(double secondsUntilWork, bool drawn, bool touched)
{
    m_StillFrames = drawn || touched ? 0 : m_StillFrames + 1;
    // Two calm frames at 30 a second, about 0.067 s.
    const double shortest = static_cast<double>(MinIdleWaitFrames) / CalmFrameRate;
    // NaN (a broken clock) compares false: no wait.
    if (m_DrawEveryFrame || m_StillFrames < 2 || !(secondsUntilWork >= shortest))
    {
        return 0.0;
    }
    return std::min(secondsUntilWork, MaxIdleWait);
}

int WindowPacing::CatchUpSteps(double seconds, double maxStep)
{
    if (!(maxStep > 0.0) || !(seconds > maxStep))
    {
        return 1;
    }
    // A hair over a whole number of caps is not one more frame: float sums.
    constexpr double Most = 1 << 20; // a caller's bound gone wrong must not hang the loop
    // With a cap of 0.1, 0.25 seconds is 2.5 caps and gives 3 steps.
    return static_cast<int>(std::min(std::ceil(seconds / maxStep - 1e-9), Most));
}

void WindowPacing::Count(bool stepped, bool drawn)
{
    m_Stepped += stepped ? 1 : 0;
    m_Drawn += drawn ? 1 : 0;
    if (!m_Stats)
    {
        return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
    if (seconds >= m_NextStats)
    {
        WriteStats(seconds);
        // Counted from now, so a long sleep is followed by one line, not one for each second
        // missed.
        m_NextStats = seconds + 1.0;
    }
}

void WindowPacing::WriteStats(double seconds)
{
    std::fprintf(m_Stats.get(), "%.3f %llu %llu\n", seconds, static_cast<unsigned long long>(m_Stepped),
                 static_cast<unsigned long long>(m_Drawn));
    std::fflush(m_Stats.get());
}

} // namespace app
