/*
 * Checks how upgrade tables are read from JSON, both from text and from a file in a directory.
 * Each load returns the data together with a list of errors, and tests compare the entry paths of
 * those errors in order. The caller also passes the worlds it requires, so an absent world is
 * reported like any other problem. The last test loads the tables from the assets directory.
 */
#include "game/economy/UpgradeDataLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// Reduces the errors to their entry paths in the order reported, checking on the way that each one
// names the same file. This keeps the expected lists short and free of message wording.
std::vector<std::string> Entries(const game::ContentErrors& errors)
{
    std::vector<std::string> entries;
    for (const auto& error : errors)
    {
        EXPECT_EQ(error.File, "upgrades.json");
        entries.push_back(error.Entry);
    }
    return entries;
}

std::filesystem::path AssetsDir()
{
    return std::filesystem::path(CW_ASSETS_DIR);
}

// A valid world used as a base for other texts. It includes a free step and the largest 64-bit
// price, so both ends of the price range have to be accepted.
constexpr const char* GoodWorld =
    R"({"WorldName":"A","SpeedLevels":[{"Price":50,"Speed":1.5},{"Price":0,"Speed":2}],
                                    "WorkersLevels":[{"Price":18446744073709551615}],"StrengthLevels":[{"Price":7}]})";

TEST(UpgradeDataLoaderTest, ReadsTheTablesOfEveryWorld)
{
    const auto result =
        game::ParseUpgradeData(std::string(R"({"WorldUpgrades":[)") + GoodWorld + "]}", {"A"});
    // The message is evaluated only when the assertion fails, and then there is at least one error
    // for front() to return.
    ASSERT_TRUE(result.Errors.empty()) << result.Errors.front().ToString();
    const game::WorldUpgradeData* a = result.Data.Find("A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->SpeedLevels.size(), 2u);
    EXPECT_EQ(a->SpeedLevels[0].Price, 50u);
    EXPECT_FLOAT_EQ(a->SpeedLevels[1].Speed, 2.0f);
    EXPECT_EQ(a->WorkersLevels[0].Price, 18446744073709551615u);
    EXPECT_EQ(a->StrengthLevels[0].Price, 7u);
    EXPECT_EQ(result.Data.Find("a"), nullptr); // names are case-sensitive
}

TEST(UpgradeDataLoaderTest, NamesEveryProblemWithItsEntry)
{
    // One text carries many mistakes to show that parsing goes on after the first. Errors follow
    // the order of the file, and the check for required worlds comes last. The repeated entry for
    // A is reported by name, yet its own tables are still examined.
    const std::string text = std::string(R"({"WorldUpgrades":[)") + GoodWorld + "," +
                             R"({"WorldName":"B","SpeedLevels":[],"WorkersLevels":[{"Price":-1}],
                                 "StrengthLevels":[{"Cost":1}]},
                                {"WorldName":"A","SpeedLevels":[{"Price":1}],"WorkersLevels":[{"Price":1.5}]}]})";
    const auto result = game::ParseUpgradeData(text, {"A", "B", "Missing"});
    EXPECT_EQ(Entries(result.Errors), (std::vector<std::string>{
                                          "WorldUpgrades[1].SpeedLevels",            // empty table
                                          "WorldUpgrades[1].WorkersLevels[0].Price", // negative
                                          "WorldUpgrades[1].StrengthLevels[0]",      // no Price
                                          "WorldUpgrades[2].WorldName",              // second entry for A
                                          "WorldUpgrades[2].SpeedLevels[0].Speed",   // no speed
                                          "WorldUpgrades[2].WorkersLevels[0].Price", // not whole
                                          "WorldUpgrades[2].StrengthLevels",         // missing table
                                          "WorldUpgrades",                           // no entry for "Missing"
                                      }));
    // The entry path is only the list itself, so the message has to say which world is absent.
    EXPECT_NE(result.Errors.back().Problem.find("\"Missing\""), std::string::npos);
}

TEST(UpgradeDataLoaderTest, UnreadableOrMalformedFile)
{
    const auto dir = std::filesystem::temp_directory_path() / "cw_upgrade_loader_test";
    std::filesystem::create_directories(dir);
    // Removes a file left by an interrupted run, so that the first load really meets a directory
    // without one.
    std::filesystem::remove(dir / "upgrades.json");
    EXPECT_EQ(Entries(game::LoadUpgradeData(dir, {"A"}).Errors), (std::vector<std::string>{"(file)"}));

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load. Opening it again later truncates the file and replaces this content.
    std::ofstream(dir / "upgrades.json") << "{\"WorldUpgrades\": [";
    EXPECT_EQ(Entries(game::LoadUpgradeData(dir, {"A"}).Errors), (std::vector<std::string>{"(file)"}));

    // This is valid JSON of the wrong shape, so the error names the expected key instead of the
    // file.
    std::ofstream(dir / "upgrades.json") << "[]";
    EXPECT_EQ(Entries(game::LoadUpgradeData(dir, {"A"}).Errors), (std::vector<std::string>{"WorldUpgrades"}));
    std::filesystem::remove_all(dir);
}

TEST(UpgradeDataLoaderTest, TheShippedTablesCoverTheirWorlds)
{
    // No world is required by name here; the file only has to load without errors and contain at
    // least one world.
    const auto result = game::LoadUpgradeData(AssetsDir(), {});
    EXPECT_TRUE(result.Errors.empty()) << (result.Errors.empty() ? "" : result.Errors.front().ToString());
    EXPECT_FALSE(result.Data.WorldUpgrades().empty());
}

} // namespace
