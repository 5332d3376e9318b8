/*
 * Measures run summaries against fixed limits and returns the goals in a fixed order, each with
 * its texts and verdict. The first three come from single fields, through Largest and AtMost; the
 * others come from one pass over each run's list of worlds, which keeps the extremes across runs.
 * A missing time travels as an empty optional or a NaN and is never replaced by a number.
 */
#include "app/autoplay/BalanceGoals.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace app
{

namespace
{

constexpr double Missing = std::numeric_limits<double>::quiet_NaN();

std::string Number(double value, const char* unit)
{
    // NaN is the only value that differs from itself.
    if (value != value)
    {
        return "none";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.1f%s", value, unit);
    return text;
}

std::string Ratio(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", value);
    return text;
}

std::optional<double> Seconds(const nlohmann::json& value)
{
    // A JSON null, as for something that has not happened, becomes an empty optional here.
    if (!value.is_number())
    {
        return std::nullopt;
    }
    return value.get<double>();
}

// The worst (largest) of one field over the runs; NaN when any run lacks it.
double Largest(const std::vector<nlohmann::json>& summaries, const char* key)
{
    double worst = std::numeric_limits<double>::lowest();
    for (const nlohmann::json& summary : summaries)
    {
        const std::optional<double> value = summary.contains(key) ? Seconds(summary[key]) : std::nullopt;
        // One run without the value makes the whole measure unknown: 4.0 and 7.5 give 7.5, but 4.0
        // and null give Missing.
        if (!value)
        {
            return Missing;
        }
        worst = std::max(worst, *value);
    }
    // Without runs, worst would still be the lowest double and would pass any upper limit.
    return summaries.empty() ? Missing : worst;
}

struct WorldTimes
{
    std::optional<double> Opened;
    std::optional<double> Completed;
};

std::vector<WorldTimes> Worlds(const nlohmann::json& summary)
{
    std::vector<WorldTimes> worlds;
    if (summary.contains("worlds") && summary["worlds"].is_array())
    {
        for (const nlohmann::json& world : summary["worlds"])
        {
            // The null default gives an absent key the same result as a null value: an empty
            // optional.
            worlds.push_back({Seconds(world.value("opened_at", nlohmann::json())),
                              Seconds(world.value("completed_at", nlohmann::json()))});
        }
    }
    return worlds;
}

BalanceGoal AtMost(std::string name, double measured, double limit, const char* unit)
{
    // The verdict uses the unrounded value, so 10.04 s against a limit of 10.0 s prints as 10.0 s
    // and is still missed. NaN prints as none and is missed.
    return {std::move(name), Number(measured, unit), "<= " + Number(limit, unit),
            measured == measured && measured <= limit};
}

} // namespace

// Gives, for example, "goal first_coin: 4.2 s (goal <= 10.0 s) met".
std::string BalanceGoal::Line() const
{
    return "goal " + Name + ": " + Measured + " (goal " + Target + ") " + (Met ? "met" : "missed");
}

std::vector<BalanceGoal> CheckBalanceGoals(const std::vector<nlohmann::json>& summaries)
{
    std::vector<BalanceGoal> goals;
    goals.push_back(AtMost("first_coin", Largest(summaries, "first_coin_at"), 10.0, " s"));
    goals.push_back(
        AtMost("first_upgrade_affordable", Largest(summaries, "first_upgrade_affordable_at"), 30.0, " s"));
    goals.push_back(AtMost("longest_wait_until_last_world",
                           Largest(summaries, "longest_wait_until_last_world"), 90.0, " s"));

    double longestGap = summaries.empty() ? Missing : 0.0;
    // The lows start at the largest double and the highs at 0, so the first real measurement
    // replaces them.
    double firstShortest = std::numeric_limits<double>::max();
    double firstLongest = 0.0;
    double ratioLow = std::numeric_limits<double>::max();
    double ratioHigh = 0.0;
    double allDone = std::numeric_limits<double>::max();
    bool complete = !summaries.empty();
    for (const nlohmann::json& summary : summaries)
    {
        const std::vector<WorldTimes> worlds = Worlds(summary);
        complete = complete && !worlds.empty();
        std::optional<double> previous;
        for (std::size_t i = 0; i < worlds.size(); ++i)
        {
            const WorldTimes& world = worlds[i];
            // The first unfinished world ends this run's pass; what its earlier worlds added to
            // the extremes stays.
            if (!world.Opened || !world.Completed)
            {
                complete = false;
                break;
            }
            if (i > 0 && worlds[i - 1].Completed)
            {
                // A world completed at 600 s and the next opened at 660 s make a gap of 60 s.
                longestGap = std::max(longestGap, *world.Opened - *worlds[i - 1].Completed);
            }
            const double duration = *world.Completed - *world.Opened;
            if (i == 0)
            {
                firstShortest = std::min(firstShortest, duration);
                firstLongest = std::max(firstLongest, duration);
            }
            else if (previous && *previous > 0.0)
            {
                // Each duration is divided by that of the world before: 600 s followed by 900 s
                // gives 1.5. The test for a positive previous duration avoids a division by zero.
                ratioLow = std::min(ratioLow, duration / *previous);
                ratioHigh = std::max(ratioHigh, duration / *previous);
            }
            previous = duration;
        }
        if (complete)
        {
            // The earliest finish is the worst case here, since this goal is a minimum. The flag
            // covers all runs so far, so after one incomplete run allDone is neither updated nor
            // reported.
            allDone = std::min(allDone, *worlds.back().Completed);
        }
    }
    goals.push_back(AtMost("next_world_opened_after_completion", longestGap, 300.0, " s"));
    // A high still at 0 means nothing was measured; the low would then be the largest double, so
    // the text becomes none.
    const bool firstKnown = firstLongest > 0.0;
    // Both ends must fit the range: first worlds of 9 and 16 minutes miss the goal because of the
    // slower run.
    goals.push_back(
        {"first_world",
         firstKnown ? Number(firstShortest / 60.0, " min") + " to " + Number(firstLongest / 60.0, " min")
                    : "none",
         "8.0 min to 15.0 min", firstKnown && firstShortest >= 8.0 * 60.0 && firstLongest <= 15.0 * 60.0});
    const bool ratiosKnown = ratioHigh > 0.0;
    goals.push_back({"world_growth", ratiosKnown ? Ratio(ratioLow) + " to " + Ratio(ratioHigh) : "none",
                     "1.10x to 2.00x", ratiosKnown && ratioLow >= 1.1 && ratioHigh <= 2.0});
    // A finish at 39600 s prints as 11.0 h and meets the goal, provided that every run completed
    // its listed worlds.
    goals.push_back({"all_worlds_complete", complete ? Number(allDone / 3600.0, " h") : "not all complete",
                     ">= 10.0 h", complete && allDone >= 10.0 * 3600.0});
    return goals;
}

} // namespace app
