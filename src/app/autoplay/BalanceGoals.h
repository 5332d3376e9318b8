#pragma once
// BalanceGoals: the whole game's balance goals, read from the summaries
// (--summary, RunSummary.h) of long seeded auto-player runs, each goal over
// the worst of the runs:
// - the first coin within 10 s of a new game, the first upgrade affordable
//   within 30 s;
// - no stretch over 90 s without an affordable upgrade or a win until the
//   last world is complete;
// - the next world opened within 5 minutes of the last one's completion (the
//   auto-player opens it as soon as it is affordable, so this bounds the
//   time until it is affordable);
// - the first world complete in 8 to 15 minutes, each later world taking 1.1
//   to 2 times as long as the one before, all worlds complete after at least
//   10 hours.
// Each goal is one line, `goal NAME: MEASURED (goal TARGET) met|missed`.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace app
{

struct BalanceGoal
{
    std::string Name;
    std::string Measured;
    std::string Target;
    bool Met = false;

    std::string Line() const;
};

std::vector<BalanceGoal> CheckBalanceGoals(const std::vector<nlohmann::json>& summaries);

} // namespace app
