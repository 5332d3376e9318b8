/*
 * Turns the end of a run into a plain record and then into JSON text. SummarizeRun copies figures
 * from PlayStats, from the optional upgrade buyer and from the game's services, so it has to be
 * called while those still exist. RunSummaryJson works from the record alone and does all the
 * rounding, so the record keeps full precision. Negative times mean "never" in the record and
 * become null in the text.
 */
#include "app/autoplay/RunSummary.h"

#include "app/autoplay/AutoUpgrades.h"

#include "game/economy/CoinsSystem.h"
#include "game/flow/WorldsController.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace app
{

RunSummary SummarizeRun(const PlayStats& stats, const AutoUpgrades* upgrades, double gameSeconds,
                        double wallSeconds, unsigned seed)
{
    RunSummary summary;
    summary.GameSeconds = gameSeconds;
    summary.WallSeconds = wallSeconds;
    summary.LevelsWon = stats.LevelsPassed();
    summary.Bonuses = stats.BonusesTaken();
    summary.Seed = seed;
    summary.FirstCoinAt = stats.FirstCoinAt();
    // Without a buyer the upgrade time stays -1, which prints as null, and the longest wait stays
    // 0.
    if (upgrades != nullptr)
    {
        summary.FirstUpgradeAffordableAt = upgrades->FirstAffordableAt();
        summary.LongestWaitUntilLastWorld = upgrades->LongestWaitUntilLastWorld();
    }
    if (const game::CoinsSystem* coins = game::CoinsSystem::Instance())
    {
        summary.Coins = coins->Coins();
    }
    if (const game::WorldsController* worlds = game::WorldsController::Instance())
    {
        summary.WorldsOpen = worlds->LastOpenWorldIndex() + 1;
        const std::vector<PlayStats::WorldTimes>& times = stats.Worlds();
        for (std::size_t i = 0; i < worlds->Worlds().size(); ++i)
        {
            RunSummary::World world;
            world.Name = worlds->Worlds()[i].Name;
            // The recorded times can be fewer than the worlds, for instance none when PlayStats
            // found no controller at its start. Such a world is still listed by name, with both
            // times at -1.
            if (i < times.size())
            {
                world.OpenedAt = times[i].OpenedAt;
                world.CompletedAt = times[i].CompletedAt;
            }
            summary.Worlds.push_back(std::move(world));
        }
    }
    return summary;
}

namespace
{
// Times to the millisecond: the frames are 1/60 s apart, and summed steps
// would otherwise print as 1799.9999999986917. Dividing by the whole number
// of steps per second gives the double nearest the rounded value, so it
// prints short (multiplying by 0.001 would not: 2189.8830000000003).
double Rounded(double value, double stepsPerSecond = 1000.0)
{
    // For 1799.9999999986917 the product rounds to 1800000, and dividing by 1000 gives exactly
    // 1800.
    return std::round(value * stepsPerSecond) / stepsPerSecond;
}
} // namespace

std::string RunSummaryJson(const RunSummary& summary)
{
    // A default-constructed JSON value is null.
    const auto timeOrNull = [](double seconds)
    { return seconds < 0.0 ? nlohmann::ordered_json() : nlohmann::ordered_json(Rounded(seconds)); };
    // The ordered type writes keys in the order they are added; the plain json type would sort
    // them by name.
    nlohmann::ordered_json json;
    json["game_seconds"] = Rounded(summary.GameSeconds);
    // The wall time to the microsecond, so that a short run's speedup agrees
    // with game_seconds / wall_seconds (a millisecond is 3% of a 38 ms run).
    json["wall_seconds"] = Rounded(summary.WallSeconds, 1e6);
    // Computed from the unrounded times and then kept to one decimal: 1800 s played in 0.7 s gives
    // 2571.4. The test also avoids dividing by zero.
    json["speedup"] = summary.WallSeconds > 0.0
                          ? nlohmann::ordered_json(Rounded(summary.GameSeconds / summary.WallSeconds, 10.0))
                          : nlohmann::ordered_json();
    json["levels_won"] = summary.LevelsWon;
    json["worlds_open"] = summary.WorldsOpen;
    json["coins"] = summary.Coins;
    json["first_coin_at"] = timeOrNull(summary.FirstCoinAt);
    json["first_upgrade_affordable_at"] = timeOrNull(summary.FirstUpgradeAffordableAt);
    json["longest_wait_until_last_world"] = Rounded(summary.LongestWaitUntilLastWorld);
    json["bonuses"] = {{"double_profit", summary.Bonuses.DoubleProfit},
                       {"double_speed", summary.Bonuses.DoubleSpeed},
                       {"squad", summary.Bonuses.Squad},
                       {"vip", summary.Bonuses.VIP}};
    // Made an array explicitly, so that a run without worlds prints an empty list and not null.
    nlohmann::ordered_json worlds = nlohmann::ordered_json::array();
    for (const RunSummary::World& world : summary.Worlds)
    {
        nlohmann::ordered_json entry;
        entry["name"] = world.Name;
        entry["opened_at"] = timeOrNull(world.OpenedAt);
        entry["completed_at"] = timeOrNull(world.CompletedAt);
        worlds.push_back(std::move(entry));
    }
    json["worlds"] = std::move(worlds);
    json["seed"] = summary.Seed;
    return json.dump(2) + "\n";
}

} // namespace app
