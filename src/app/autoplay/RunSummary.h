#pragma once
// RunSummary: the headless run's outcome as a JSON document, for --summary:
// balancing scripts and the README's figures read it. Keys, in this order:
// game_seconds, wall_seconds (of the play itself), speedup, levels_won
// (during the run), worlds_open, coins,
// bonuses (double_profit, double_speed, squad, vip: how many the game
// granted), worlds (in world order: name, opened_at, completed_at in game
// seconds, null while not yet; 0 when done before the run), seed.

#include "app/autoplay/PlayStats.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app
{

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
    unsigned Seed = 0;
};

// The summary of the game as it stands now, from the game's services and `stats`.
RunSummary SummarizeRun(const PlayStats& stats, double gameSeconds, double wallSeconds, unsigned seed);

// The JSON text, indented, ending in a newline. speedup is null when no wall time was measured.
std::string RunSummaryJson(const RunSummary& summary);

} // namespace app
