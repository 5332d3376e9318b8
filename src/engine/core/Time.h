#pragma once
// The frame's clocks. Game time is scaled by the time scale and fixed for the
// whole frame; real time ignores the scale. Both start at 0 at start-up.

#include <cstdint>

namespace engine
{

class Time
{
public:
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

    // Called by the engine at the start of each frame.
    void BeginFrame(double realDeltaSeconds)
    {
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
};

} // namespace engine
