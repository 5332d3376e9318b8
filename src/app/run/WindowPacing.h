#pragma once
// How a game window spends its frames, to spare a phone's battery:
// - paused (hidden, minimised, focus lost): no step and no draw; the loop
//   sleeps until the next event (the caller's part);
// - a frame is drawn only when the picture changed (SceneRenderer::Prepare
//   tells), so a still screen draws nothing;
// - untouched, with the screen's UI still, the window steps and draws at
//   CalmFrameRate; a finger down, an input event or a moving UI brings back
//   the game's own target rate on the next frame.
// - a still screen sleeps: when the picture stayed the same for two frames,
//   nobody touches, and the engine has no work due before some time, the
//   loop waits for events until then (IdleWait) instead of stepping. The
//   game does not stop meanwhile: the frame after the wait steps the whole
//   wait's game time, in frames no longer than the engine's frame-time cap
//   (CatchUpSteps), so no game time is lost and none jumps.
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

    // The longest wait for events on a still screen. The engine says when
    // its tweens, routines and asked-for frames are due; this bound is for
    // what it cannot see (work finished on another thread).
    static constexpr double MaxIdleWait = 1.0;
    // A wait shorter than this many calm frames is not worth it: the frame is
    // stepped as paced.
    static constexpr int MinIdleWaitFrames = 2;

    // Seconds the loop may wait for events before the next frame instead of
    // stepping it as paced (0: no wait), told this frame's look (drawn:
    // something new came on screen; touched: a finger down or input came)
    // and the engine's SecondsUntilWork. It waits once the picture stayed the
    // same for two frames in a row with nobody touching, until the engine's
    // next work, at most MaxIdleWait.
    double IdleWait(double secondsUntilWork, bool drawn, bool touched);
    // The number of equal frames that step `seconds` of game time with
    // none longer than `maxStep` (0 or less: no cap, one frame).
    static int CatchUpSteps(double seconds, double maxStep);

    // Counts one pass of the loop (stepped or not, drawn or not) for the stats.
    void Count(bool stepped, bool drawn);
    std::uint64_t FramesStepped() const { return m_Stepped; }
    std::uint64_t FramesDrawn() const { return m_Drawn; }

private:
    void WriteStats(double seconds);

    bool m_DrawEveryFrame = false;
    bool m_UiChangedBefore = false;
    int m_StillFrames = 0; // frames in a row that drew nothing new, untouched
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_Stats{nullptr, &std::fclose};
    std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
    double m_NextStats = 1.0;
    std::uint64_t m_Stepped = 0;
    std::uint64_t m_Drawn = 0;
};

} // namespace app
