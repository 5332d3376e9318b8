#pragma once
// How a game window spends its frames, to spare a phone's battery:
// - paused (hidden, minimised, focus lost): no step and no draw; the loop
//   sleeps until the next event (the caller's part);
// - a frame is drawn only when the picture changed (SceneRenderer::Prepare
//   tells), so a still screen draws nothing;
// - untouched, with the screen's UI still, the window steps and draws at
//   CalmFrameRate; a finger down, an input event or a moving UI brings back
//   the game's own target rate on the next frame.
// The game's logic does not depend on the rate: it steps by the frame time.
//
// Two environment settings, for measuring the window (scripts/bench):
// - CRUMBLEWORKS_DRAW_EVERY_FRAME=1: every frame stepped and drawn at the
//   game's target rate, as before this pacing (the reference);
// - CRUMBLEWORKS_FRAME_STATS=FILE: once a second, a line is appended with
//   the seconds since the window opened, the frames stepped and the frames
//   drawn so far.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace app
{

class WindowPacing
{
public:
    static constexpr int CalmFrameRate = 30;

    // Reads the environment settings above.
    WindowPacing();
    // For tests: the settings given.
    WindowPacing(bool drawEveryFrame, const char* statsFile);
    ~WindowPacing();
    WindowPacing(const WindowPacing&) = delete;
    WindowPacing& operator=(const WindowPacing&) = delete;

    bool DrawEveryFrame() const { return m_DrawEveryFrame; }

    // The rate of the next frame, told whether a finger is down or input came
    // this frame, and whether the UI's picture changed this frame: the game's
    // target while touched or while the UI moves (changed on two frames in a
    // row: a lone change, a number that ticks over, animates nothing), else
    // the calm rate.
    int FrameRate(int target, bool touched, bool uiChanged);
    // Whether a stepped frame is drawn: when its picture changed.
    bool ShouldDraw(bool pictureChanged) const { return m_DrawEveryFrame || pictureChanged; }

    // Counts one pass of the loop (stepped or not, drawn or not) for the stats.
    void Count(bool stepped, bool drawn);
    std::uint64_t FramesStepped() const { return m_Stepped; }
    std::uint64_t FramesDrawn() const { return m_Drawn; }

private:
    void WriteStats(double seconds);

    bool m_DrawEveryFrame = false;
    bool m_UiChangedBefore = false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_Stats{nullptr, &std::fclose};
    std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
    double m_NextStats = 1.0;
    std::uint64_t m_Stepped = 0;
    std::uint64_t m_Drawn = 0;
};

} // namespace app
