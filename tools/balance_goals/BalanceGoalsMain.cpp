// cw_balance_goals: the whole game's balance goals (app/autoplay/BalanceGoals.h)
// over the summaries of long seeded auto-player runs.
//
//   cw_balance_goals SUMMARY.json...
//
// Prints one goal line each; exits 1 when a goal is missed, 2 on a file it
// cannot read.

#include "app/autoplay/BalanceGoals.h"

#include <fstream>
#include <iostream>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: cw_balance_goals SUMMARY.json...\n";
        return 2;
    }
    std::vector<nlohmann::json> summaries;
    for (int i = 1; i < argc; ++i)
    {
        std::ifstream file(argv[i]);
        nlohmann::json summary = nlohmann::json::parse(file, nullptr, false);
        if (!file.is_open() || summary.is_discarded() || !summary.is_object())
        {
            std::cerr << "cw_balance_goals: cannot read the summary " << argv[i] << "\n";
            return 2;
        }
        summaries.push_back(std::move(summary));
    }
    bool met = true;
    for (const app::BalanceGoal& goal : app::CheckBalanceGoals(summaries))
    {
        std::cout << goal.Line() << "\n";
        met = met && goal.Met;
    }
    return met ? 0 : 1;
}
