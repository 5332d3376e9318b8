#pragma once
// ProgressBar: a one-line bar on a terminal for long headless runs, redrawn
// in place with a carriage return. Nothing shows during the first second of
// wall time, so short runs print nothing, and it redraws at most
// RedrawsPerSecond times a second. Update is cheap enough to call every
// frame: it reads the clock only every few calls. The run decides whether
// there is a terminal (stderr that is not a file or a pipe).

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace app
{

class ProgressBar
{
public:
    static constexpr double QuietSeconds = 1.0;
    static constexpr double RedrawsPerSecond = 10.0;
    static constexpr int Width = 30; // characters of the bar itself

    // Wall-clock seconds from any fixed start.
    using Clock = std::function<double()>;
    static double SteadySeconds();

    ProgressBar(std::ostream& out, double totalGameSeconds, Clock clock = &SteadySeconds);

    // The run has played `gameSeconds` of its total.
    void Update(double gameSeconds);
    // Clears the bar's line, if one was drawn, so what follows starts clean.
    void Finish();

    // The bar's text for a point of the run (no carriage return).
    static std::string Line(double gameSeconds, double totalGameSeconds, double wallSeconds);

private:
    std::ostream& m_Out;
    double m_Total;
    Clock m_Clock;
    double m_Start;
    double m_LastDraw = -1.0;
    std::uint32_t m_Calls = 0;
    std::size_t m_Drawn = 0; // length of the line on screen (0: none)
};

} // namespace app
