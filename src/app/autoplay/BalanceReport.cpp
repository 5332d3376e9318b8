/*
 * Gathers points of time, coins and world while a game runs, and turns them into one SVG text at
 * the end. Due answers when the next point is wanted and Sample stores it and moves that moment
 * on. ToSvg first settles its scales (time to x, coins to a logarithmic y, win count to a second
 * y) and then writes grid, labels, lines, dots and legend through them, so later elements paint
 * over earlier ones. The lines, the dots and the legend all take their colour from ColourOf by
 * world index, which is what ties them together for the reader.
 */
#include "app/autoplay/BalanceReport.h"

#include "game/economy/LongExtensions.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace app
{

namespace
{
constexpr double Width = 960.0;
constexpr double Height = 560.0;
constexpr double Left = 90.0;    // room for the coin labels
constexpr double Right = 70.0;   // room for the level labels
constexpr double Top = 50.0;     // the title
constexpr double Bottom = 110.0; // the time labels and the legend
constexpr double PlotWidth = Width - Left - Right;
constexpr double PlotHeight = Height - Top - Bottom;

// Distinct on white, in world order; more worlds than colours repeat them.
constexpr const char* Palette[] = {"#2e7d32", "#1565c0", "#c62828", "#ef6c00", "#6a1b9a",
                                   "#00838f", "#ad1457", "#4e342e", "#558b2f", "#283593"};

const char* ColourOf(int world)
{
    // The remainder of a negative int is negative in C++, so count is added and the remainder
    // taken again to keep the index from 0 to 9: world 12 gives 2 and world -1 gives 9.
    constexpr int count = static_cast<int>(std::size(Palette));
    return Palette[((world % count) + count) % count];
}

std::string Escaped(const std::string& text)
{
    // Copying to a new string in one pass means the ampersand of an inserted entity is not escaped
    // a second time.
    std::string out;
    for (const char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A tick step of 1, 2 or 5 times a power of ten giving at most `most` ticks over `range`.
double NiceStep(double range, int most)
{
    // The range must be above 0, or the logarithm has no usable value; both callers pass a
    // positive one. For 37 wins and 8 steps, raw is 4.625 and power is 1, so factors 1 and 2 are
    // too small and the step is 5.
    const double raw = range / most;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
    {
        if (factor * power >= raw)
        {
            return factor * power;
        }
    }
    // Reached only when rounding in log10 leaves raw a hair above ten times the power.
    return 10.0 * power;
}

std::string Number(double value)
{
    std::ostringstream text;
    // Without std::fixed a whole tick prints as 5, not 5.0, and six digits hide the rounding of
    // summed steps, so 0.1 added three times still prints as 0.3.
    text << std::setprecision(6) << value;
    return text.str();
}
} // namespace

// An eight-hour plan of 28800 s gives a sample every 48 s. Plans shorter than 600 s stay at one
// sample a second and so store fewer points.
BalanceReport::BalanceReport(double plannedSeconds)
    : m_Interval(std::max(1.0, plannedSeconds / PlannedSamples))
{
    m_Samples.reserve(PlannedSamples + 2);
}

void BalanceReport::Sample(double gameTime, std::uint64_t coins, int world)
{
    m_Samples.push_back({gameTime, coins, world});
    // Counted from the time of this sample, not from when it was due: with a 48 s interval, a
    // sample taken at 48.3 makes the next one due at 96.3. A jump in game time therefore gives one
    // sample, not a burst to catch up.
    m_NextSample = gameTime + m_Interval;
}

std::string BalanceReport::ToSvg(const std::string& title, const std::vector<std::string>& worlds,
                                 const std::vector<PlayStats::Win>& wins, double endTime) const
{
    // Time in minutes for runs up to two hours, in hours beyond.
    const double end = std::max(endTime, 1.0);
    const bool hours = end > 2.0 * 3600.0;
    const double timeUnit = hours ? 3600.0 : 60.0;
    const double span = end / timeUnit;
    // Points later than the end time are pinned to the right edge. The division is sound because
    // end is at least 1.
    const auto x = [&](double seconds) { return Left + PlotWidth * std::clamp(seconds / end, 0.0, 1.0); };

    // Coins on a log scale, whole decades from 1 to the decade above the most held.
    std::uint64_t most = 1;
    for (const Point& p : m_Samples)
    {
        most = std::max(most, p.Coins);
    }
    // The small addition pushes an exact power of ten into the next decade: a peak of 100 gives 3
    // decades and a peak of 2500 gives 4. With no coins at all the axis still has one decade.
    const int decades =
        std::max(1, static_cast<int>(std::ceil(std::log10(static_cast<double>(most)) + 1e-9)));
    const auto coinsY = [&](std::uint64_t coins)
    {
        // Zero has no logarithm, so 0 and 1 coins both sit on the bottom line. With 4 decades, 100
        // coins is level 2, half of the 400 high plot, at y 250.
        const double level = coins <= 1 ? 0.0 : std::log10(static_cast<double>(coins));
        return Top + PlotHeight * (1.0 - level / decades);
    };
    // At least 1, so that the scale has a height to divide by when nothing was won. For 37 wins
    // the step is 5 and the axis ends at 40.
    const double levelTop = std::max<double>(1.0, static_cast<double>(wins.size()));
    const double levelStep = NiceStep(levelTop, 8);
    const double levelMax = std::ceil(levelTop / levelStep) * levelStep;
    const auto levelY = [&](double levels) { return Top + PlotHeight * (1.0 - levels / levelMax); };

    std::ostringstream svg;
    // Holds for each double written to this stream, so coordinates get one decimal; tick labels go
    // through Number to escape it.
    svg << std::fixed << std::setprecision(1);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\"" << Height
        << "\" viewBox=\"0 0 " << Width << ' ' << Height
        << "\" font-family=\"sans-serif\" font-size=\"13\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        << "<text x=\"" << Width / 2 << "\" y=\"28\" text-anchor=\"middle\" font-size=\"17\">"
        << Escaped(title) << "</text>\n";

    // Grid and axes.
    svg << "<g stroke=\"#dddddd\" stroke-width=\"1\">\n";
    for (int d = 0; d <= decades; ++d)
    {
        const double y = Top + PlotHeight * (1.0 - static_cast<double>(d) / decades);
        svg << "<line x1=\"" << Left << "\" y1=\"" << y << "\" x2=\"" << Left + PlotWidth << "\" y2=\"" << y
            << "\"/>\n";
    }
    svg << "</g>\n<g fill=\"#333333\" text-anchor=\"end\">\n";
    const int labelEvery = std::max(1, decades / 10);
    for (int d = 0; d <= decades; d += labelEvery)
    {
        const auto coins = static_cast<std::uint64_t>(std::llround(std::pow(10.0, d)));
        svg << "<text x=\"" << Left - 8 << "\" y=\""
            << Top + PlotHeight * (1.0 - static_cast<double>(d) / decades) + 4 << "\">"
            << Escaped(game::LongExtensions::FormatNumber(coins)) << "</text>\n";
    }
    svg << "</g>\n<g fill=\"#333333\" text-anchor=\"start\">\n";
    // The slack keeps the last label when the summed steps end slightly above levelMax.
    for (double levels = 0.0; levels <= levelMax + 1e-9; levels += levelStep)
    {
        svg << "<text x=\"" << Left + PlotWidth + 8 << "\" y=\"" << levelY(levels) + 4 << "\">"
            << Number(levels) << "</text>\n";
    }
    svg << "</g>\n<g fill=\"#333333\" text-anchor=\"middle\">\n";
    const double timeStep = NiceStep(span, 10);
    for (double t = 0.0; t <= span + 1e-9; t += timeStep)
    {
        // Ticks count in minutes or hours while x expects seconds, hence the factor.
        const double px = x(t * timeUnit);
        svg << "<line x1=\"" << px << "\" y1=\"" << Top + PlotHeight << "\" x2=\"" << px << "\" y2=\""
            << Top + PlotHeight + 5 << "\" stroke=\"#333333\"/>\n"
            << "<text x=\"" << px << "\" y=\"" << Top + PlotHeight + 20 << "\">" << Number(t) << "</text>\n";
    }
    svg << "</g>\n"
        << "<rect x=\"" << Left << "\" y=\"" << Top << "\" width=\"" << PlotWidth << "\" height=\""
        << PlotHeight << "\" fill=\"none\" stroke=\"#333333\"/>\n"
        << "<text x=\"" << Left + PlotWidth / 2 << "\" y=\"" << Top + PlotHeight + 40
        << "\" text-anchor=\"middle\">game time (" << (hours ? "hours" : "minutes") << ")</text>\n"
        << "<text transform=\"translate(22 " << Top + PlotHeight / 2
        << ") rotate(-90)\" text-anchor=\"middle\">coins (log scale, lines)</text>\n"
        << "<text transform=\"translate(" << Width - 18 << ' ' << Top + PlotHeight / 2
        << ") rotate(90)\" text-anchor=\"middle\">levels won (dots)</text>\n";

    // Coins: one polyline per stretch played in one world, joined to the stretch before.
    svg << "<g fill=\"none\" stroke-width=\"2\">\n";
    // No increment here: i jumps to j at the end of the body. The inner loop always accepts sample
    // i itself, so j moves on by at least one and the loop ends.
    for (std::size_t i = 0; i < m_Samples.size();)
    {
        std::size_t j = i;
        while (j < m_Samples.size() && m_Samples[j].World == m_Samples[i].World)
        {
            ++j;
        }
        svg << "<polyline stroke=\"" << ColourOf(m_Samples[i].World) << "\" points=\"";
        // Starting one point early closes the gap to the stretch before, and that joining piece
        // takes the new world's colour. Worlds 0, 0, 1, 1 give lines over samples 0 to 1 and 1 to
        // 3.
        for (std::size_t k = i > 0 ? i - 1 : i; k < j; ++k)
        {
            svg << x(m_Samples[k].Time) << ',' << coinsY(m_Samples[k].Coins) << ' ';
        }
        svg << "\"/>\n";
        i = j;
    }
    svg << "</g>\n<g>\n";
    // Levels won: a dot per win at its running count.
    for (std::size_t i = 0; i < wins.size(); ++i)
    {
        svg << "<circle cx=\"" << x(wins[i].Time) << "\" cy=\"" << levelY(static_cast<double>(i + 1))
            << "\" r=\"2.5\" fill=\"" << ColourOf(wins[i].World) << "\"/>\n";
    }
    svg << "</g>\n";

    // Legend: every world, in world order.
    svg << "<g>\n";
    const double legendY = Height - 28;
    // Up to six entries share a row: two worlds stand 400 apart, while eight stand about 133 apart
    // with the seventh starting a second row 18 lower.
    const double slot =
        PlotWidth / static_cast<double>(std::max<std::size_t>(1, std::min<std::size_t>(worlds.size(), 6)));
    for (std::size_t w = 0; w < worlds.size(); ++w)
    {
        const double lx = Left + slot * static_cast<double>(w % 6);
        const double ly = legendY + 18.0 * static_cast<double>(w / 6);
        svg << "<rect x=\"" << lx << "\" y=\"" << ly - 10 << "\" width=\"14\" height=\"10\" fill=\""
            << ColourOf(static_cast<int>(w)) << "\"/>\n"
            << "<text x=\"" << lx + 20 << "\" y=\"" << ly << "\">" << Escaped(worlds[w]) << "</text>\n";
    }
    svg << "</g>\n</svg>\n";
    return svg.str();
}

} // namespace app
