#pragma once
// The frame's clocks. Game time is scaled by the time scale and fixed for the
// whole frame; real time ignores the scale. Both start at 0 at start-up and
// advance by the frame time, which is capped (MaximumDeltaTime).

#include <cstdint>

namespace engine
{

class Time
{
public:
    static constexpr double DefaultMaximumDeltaTime = 0.1;

    double GameTime() const { return m_GameTime; }
    double DeltaTime() const { return m_DeltaTime; }
    double RealTime() const { return m_RealTime; }
    double RealDeltaTime() const { return m_RealDeltaTime; }
    std::uint64_t FrameCount() const { return m_FrameCount; }

    float TimeScale() const { return m_TimeScale; }
    // Negative scales count as 0; NaN and infinite ones are refused (logged).
    void SetTimeScale(float scale);

    // The frame rate the platform's loop aims for (it reads this every frame).
    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { m_TargetFrameRate = framesPerSecond; }

    // The longest frame time a frame steps (default 0.1 s): a longer real
    // frame (a return from a pause, a hidden page, a stall) steps as this
    // long, so the game never jumps. 0 or less: no cap.
    double MaximumDeltaTime() const { return m_MaximumDeltaTime; }
    void SetMaximumDeltaTime(double seconds) { m_MaximumDeltaTime = seconds; }

    // Called by the engine at the start of each frame.
    void BeginFrame(double realDeltaSeconds)
    {
        if (m_MaximumDeltaTime > 0.0 && realDeltaSeconds > m_MaximumDeltaTime)
        {
            realDeltaSeconds = m_MaximumDeltaTime;
        }
        ++m_FrameCount;
        m_RealDeltaTime = realDeltaSeconds;
        m_RealTime += realDeltaSeconds;
        m_DeltaTime = realDeltaSeconds * m_TimeScale;
        m_GameTime += m_DeltaTime;
    }

private:
    double m_GameTime = 0;
    double m_DeltaTime = 0;
    double m_RealTime = 0;
    double m_RealDeltaTime = 0;
    std::uint64_t m_FrameCount = 0;
    float m_TimeScale = 1.0f;
    int m_TargetFrameRate = 60;
    double m_MaximumDeltaTime = DefaultMaximumDeltaTime;
};

} // namespace engine
