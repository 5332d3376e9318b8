#pragma once
// BalanceReport: the headless run's balance chart. The run samples the coin
// balance and the world being played at a fixed interval of game time (a
// few hundred samples whatever the run's length, so an eight-hour run stays
// a small file); the wins come from PlayStats. ToSvg draws coins (log scale,
// left axis) and levels won (right axis) over game time, each stretch in the
// colour of the world it was played in, with labelled axes and a legend.

#include "app/autoplay/PlayStats.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app
{

class BalanceReport
{
public:
    // Samples over a planned run of `plannedSeconds` of game time.
    static constexpr int PlannedSamples = 600;

    explicit BalanceReport(double plannedSeconds);

    // Whether a sample is due at this game time.
    bool Due(double gameTime) const { return gameTime >= m_NextSample; }
    void Sample(double gameTime, std::uint64_t coins, int world);

    struct Point
    {
        double Time = 0.0;
        std::uint64_t Coins = 0;
        int World = 0;
    };
    const std::vector<Point>& Samples() const { return m_Samples; }

    // The chart as a standalone SVG document; `worlds` are the names in world order.
    std::string ToSvg(const std::string& title, const std::vector<std::string>& worlds,
                      const std::vector<PlayStats::Win>& wins, double endTime) const;

private:
    double m_Interval;
    double m_NextSample = 0.0;
    std::vector<Point> m_Samples;
};

} // namespace app
