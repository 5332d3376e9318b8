#pragma once
// RunSummary: the headless run's outcome as a JSON document, for --summary:
// balancing scripts and the README's figures read it. Keys, in this order:
// game_seconds, wall_seconds (of the play itself), speedup, levels_won
// (during the run), worlds_open, coins, first_coin_at,
// first_upgrade_affordable_at, longest_wait_until_last_world (game seconds;
// null: never),
// bonuses (double_profit, double_speed, squad, vip: how many the game
// granted), worlds (in world order: name, opened_at, completed_at in game
// seconds, null while not yet; 0 when done before the run), seed.

#include "app/autoplay/PlayStats.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app
{

class AutoUpgrades;

struct RunSummary
{
    double GameSeconds = 0.0;
    double WallSeconds = 0.0;
    int LevelsWon = 0;
    int WorldsOpen = 0;
    std::uint64_t Coins = 0;
    PlayStats::BonusCounts Bonuses;
    struct World
    {
        std::string Name;
        double OpenedAt = -1.0; // -1: not yet
        double CompletedAt = -1.0;
    };
    std::vector<World> Worlds;
    // Game seconds from the run's start (-1: never); the longest stretch
    // without an affordable upgrade or a win before the last world was done.
    double FirstCoinAt = -1.0;
    double FirstUpgradeAffordableAt = -1.0;
    double LongestWaitUntilLastWorld = 0.0;
    unsigned Seed = 0;
};

// The summary of the game as it stands now, from the game's services and `stats`.
// `upgrades` (the auto-player's buyer, or none) gives the upgrade times.
RunSummary SummarizeRun(const PlayStats& stats, const AutoUpgrades* upgrades, double gameSeconds,
                        double wallSeconds, unsigned seed);

// The JSON text, indented, ending in a newline. speedup is null when no wall time was measured.
std::string RunSummaryJson(const RunSummary& summary);

} // namespace app
