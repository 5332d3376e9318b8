#pragma once
// Drives an Engine without a platform: fixed steps of a manual clock, so tests
// and simulations are deterministic.
//
//   HeadlessDriver driver(engine);      // 60 steps a second
//   driver.Advance(1.5);                // 90 frames
//   driver.Frames(1);

#include "engine/core/Engine.h"
#include "engine/scene/SceneLoading.h"

#include <cmath>
#include <cstdint>

namespace engine
{

class HeadlessDriver
{
public:
    // Background scene loads complete on the first frame after they start.
    explicit HeadlessDriver(Engine& engine, double step = 1.0 / 60.0) : m_Engine(engine), m_Step(step)
    {
        m_Engine.SceneLoads().SetWaitForBackgroundWork(true);
    }

    double Step() const { return m_Step; }

    // Runs n frames of one step each.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            m_Engine.Frame(m_Step);
        }
    }

    // Runs as many whole steps as fit in `seconds` plus what earlier calls left
    // over, so Advance(0.5) twice runs the same frames as Advance(1.0).
    void Advance(double seconds)
    {
        m_Pending += seconds;
        const auto frames = static_cast<std::int64_t>(std::floor(m_Pending / m_Step + 1e-9));
        m_Pending -= static_cast<double>(frames) * m_Step;
        if (m_Pending < 0)
        {
            m_Pending = 0;
        }
        Frames(static_cast<int>(frames));
    }

    // Runs frames until the condition holds or maxSeconds pass; true if it held.
    template <class Condition>
    bool RunUntil(Condition condition, double maxSeconds)
    {
        const auto maxFrames = static_cast<std::int64_t>(std::ceil(maxSeconds / m_Step));
        for (std::int64_t i = 0; i < maxFrames; ++i)
        {
            if (condition())
            {
                return true;
            }
            m_Engine.Frame(m_Step);
        }
        return condition();
    }

private:
    Engine& m_Engine;
    double m_Step;
    double m_Pending = 0;
};

} // namespace engine
