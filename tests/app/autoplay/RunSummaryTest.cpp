/*
 * Fills a RunSummary by hand with times just off a whole millisecond and checks the text that
 * RunSummaryJson makes of it, then parses that text to show it is valid JSON.
 */
#include "app/autoplay/RunSummary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace
{

// Balancing scripts diff these files: times print as the millisecond they
// were rounded to, never as the double's long tail.
TEST(RunSummaryTest, TimesPrintToTheMillisecondAndNotYetIsNull)
{
    app::RunSummary summary;
    summary.GameSeconds = 1799.9999999986917;
    summary.WallSeconds = 0.5;
    // A time of -1.0 means not yet, so Oasis must come out with null for both of its times.
    summary.Worlds = {
        {"Village", 0.0, 747.5670000001}, {"Harbor", 1097.45, 2189.8829999999}, {"Oasis", -1.0, -1.0}};
    summary.FirstCoinAt = 9.5330000001;
    summary.FirstUpgradeAffordableAt = -1.0;
    summary.LongestWaitUntilLastWorld = 88.0000000004;
    const std::string text = app::RunSummaryJson(summary);

    for (const char* expected :
         {"\"game_seconds\": 1800.0", "\"speedup\": 3600.0", "\"completed_at\": 747.567",
          "\"completed_at\": 2189.883", "\"opened_at\": null", "\"first_coin_at\": 9.533",
          "\"first_upgrade_affordable_at\": null", "\"longest_wait_until_last_world\": 88.0"})
    {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
    // A tail such as 747.5670000001 would show up as a row of zeros; none of the rounded values
    // contains four in a row.
    EXPECT_EQ(text.find("0000"), std::string::npos) << text;
    const nlohmann::json parsed = nlohmann::json::parse(text);
    EXPECT_TRUE(parsed["worlds"][2]["completed_at"].is_null());
}

} // namespace
