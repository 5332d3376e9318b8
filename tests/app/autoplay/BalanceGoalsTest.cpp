/*
 * Checks the goals that CheckBalanceGoals works out from the JSON summaries of runs. GoodRun
 * builds a summary that meets them all, and the tests spoil single fields of a copy, so a goal
 * that turns to missed can be put down to the field that was changed. ByName turns the list of
 * goals into a map, because the tests look them up by name. Null in a summary stands for something
 * the run did not reach.
 */
#include "app/autoplay/BalanceGoals.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

// A run of ten worlds: the first 10 minutes long, each next one 1.4 times as
// long, each opened 100 s after the one before was completed: all done at 12.1 h.
nlohmann::json GoodRun()
{
    nlohmann::json run = {{"first_coin_at", 9.5},
                          {"first_upgrade_affordable_at", 16.7},
                          {"longest_wait_until_last_world", 86.0}};
    double time = 0.0;
    double duration = 600.0;
    for (int i = 0; i < 10; ++i)
    {
        // The first push_back turns the missing "worlds" entry from null into an array. World A
        // spans 0 to 600 s; B opens at 700 s and, being 840 s long, completes at 1540 s.
        run["worlds"].push_back({{"name", std::string(1, static_cast<char>('A' + i))},
                                 {"opened_at", time},
                                 {"completed_at", time + duration}});
        time += duration + 100.0;
        duration *= 1.4;
    }
    return run;
}

std::map<std::string, app::BalanceGoal> ByName(const std::vector<nlohmann::json>& runs)
{
    std::map<std::string, app::BalanceGoal> goals;
    for (const app::BalanceGoal& goal : app::CheckBalanceGoals(runs))
    {
        goals.emplace(goal.Name, goal);
    }
    return goals;
}

TEST(BalanceGoalsTest, EveryGoalOverTheWorstOfTheRuns)
{
    nlohmann::json slow = GoodRun();
    slow["first_coin_at"] = 12.0;                // the worst run decides
    slow["worlds"][9]["completed_at"] = nullptr; // the last world not done
    auto goals = ByName({GoodRun(), GoodRun()});
    for (const auto& [name, goal] : goals)
    {
        EXPECT_TRUE(goal.Met) << goal.Line();
    }
    EXPECT_EQ(goals.at("first_coin").Line(), "goal first_coin: 9.5 s (goal <= 10.0 s) met");
    EXPECT_EQ(goals.at("next_world_opened_after_completion").Measured, "100.0 s");

    goals = ByName({GoodRun(), slow});
    EXPECT_EQ(goals.at("first_coin").Line(), "goal first_coin: 12.0 s (goal <= 10.0 s) missed");
    EXPECT_FALSE(goals.at("all_worlds_complete").Met);
    EXPECT_EQ(goals.at("all_worlds_complete").Measured, "not all complete");
    // The nine finished worlds, with their steady growth of 1.4, are still enough for this goal.
    EXPECT_TRUE(goals.at("world_growth").Met) << goals.at("world_growth").Line();
}

TEST(BalanceGoalsTest, ShortOrUnfinishedRunsMissTheirGoals)
{
    nlohmann::json run = GoodRun();
    run["worlds"][1]["completed_at"] = 1200.0; // B (opened at 700 s) faster than A
    run["worlds"][9]["completed_at"] = nullptr;
    run["first_upgrade_affordable_at"] = nullptr;
    const auto goals = ByName({run});
    EXPECT_FALSE(goals.at("world_growth").Met);
    EXPECT_FALSE(goals.at("all_worlds_complete").Met);
    EXPECT_EQ(goals.at("all_worlds_complete").Measured, "not all complete");
    EXPECT_EQ(goals.at("first_upgrade_affordable").Line(),
              "goal first_upgrade_affordable: none (goal <= 30.0 s) missed");
    EXPECT_TRUE(goals.at("first_world").Met);
    // With no runs the goal must still be listed, since at() throws on an absent name, and count
    // as not met.
    EXPECT_FALSE(ByName({}).at("first_coin").Met);
}

} // namespace
