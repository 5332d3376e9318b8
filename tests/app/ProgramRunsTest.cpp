// The built program's runs without a window on the real content: the content
// check, a headless game with its summary, and a run on broken content that
// stops before anything starts.

#include "ProgramRun.h"

#include "platform/headless/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace app::test
{
namespace
{

const std::string Assets = CW_ASSETS_DIR;

// A copy of the real assets whose world list names a world with no scene.
std::filesystem::path BrokenAssets(const platform::TempFolder& folder)
{
    const std::filesystem::path copy = folder.Path() / "assets";
    std::filesystem::copy(Assets, copy, std::filesystem::copy_options::recursive);
    std::ofstream(copy / "worlds.json", std::ios::trunc)
        << R"({ "Worlds": [ { "Name": "Village", "Icon": "WorldVillage", "LevelsCount": 10, "OpenCost": 0,)"
        << R"( "Levels": ["Hut"] }, { "Name": "Nowhere", "Icon": "X", "LevelsCount": 5, "OpenCost": 10,)"
        << R"( "Levels": ["Hut"] } ] })";
    return copy;
}

TEST(ProgramRunsTest, CheckContentPassesOnTheRealAssetsAndNamesTheFileOfABrokenCopy)
{
    const ProgramResult good = RunProgram("--check-content --assets " + Quoted(Assets));
    EXPECT_EQ(good.ExitCode, 0) << good.Output;
    EXPECT_NE(good.Output.find("Content OK"), std::string::npos) << good.Output;

    platform::TempFolder folder;
    const std::filesystem::path broken = BrokenAssets(folder);
    const ProgramResult bad = RunProgram("--check-content --assets " + Quoted(broken.string()));
    EXPECT_NE(bad.ExitCode, 0) << bad.Output;
    EXPECT_NE(bad.Output.find("worlds.json"), std::string::npos) << bad.Output;
    EXPECT_NE(bad.Output.find("Nowhere"), std::string::npos) << bad.Output;
}

// Without --assets the program plays the content beside it, wherever it is started from.
TEST(ProgramRunsTest, FromAnotherFolderTheProgramFindsItsOwnContent)
{
    platform::TempFolder folder;
    const std::string elsewhere = folder.Path().string();
    const ProgramResult check = RunProgram("--check-content", elsewhere);
    EXPECT_EQ(check.ExitCode, 0) << check.Output;
    EXPECT_NE(check.Output.find("Content OK"), std::string::npos) << check.Output;

    const ProgramResult run = RunProgram("--headless --seconds 3 --data-dir data", elsewhere);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("world: Village"), std::string::npos) << run.Output;
}

// An installed copy reads the assets folder beside it; with none it says
// where it looked instead of reading the current folder's.
TEST(ProgramRunsTest, AnInstalledProgramReadsTheAssetsBesideIt)
{
    platform::TempFolder folder;
    const std::filesystem::path bin = folder.Path() / "game" / "bin";
    std::filesystem::create_directories(bin);
    std::error_code linked;
    std::filesystem::create_hard_link(CW_PROGRAM_PATH, bin / "crumbleworks", linked);
    if (linked)
    {
        std::filesystem::copy_file(CW_PROGRAM_PATH, bin / "crumbleworks");
    }
    std::filesystem::create_directory_symlink(Assets, folder.Path() / "assets"); // the current folder's
    const std::string program = Quoted((bin / "crumbleworks").string());
    const std::string inFolder = "cd " + Quoted(folder.Path().string()) + " && ";

    const ProgramResult none = RunShell(inFolder + program + " --check-content");
    EXPECT_EQ(none.ExitCode, 1) << none.Output;
    EXPECT_NE(none.Output.find("no content found beside the program"), std::string::npos) << none.Output;
    EXPECT_NE(none.Output.find((bin / "assets").string()), std::string::npos) << none.Output;

    std::filesystem::create_directory_symlink(Assets, bin / "assets");
    const ProgramResult installed = RunShell(inFolder + program + " --check-content");
    EXPECT_EQ(installed.ExitCode, 0) << installed.Output;
    EXPECT_NE(installed.Output.find("Content OK"), std::string::npos) << installed.Output;
}

TEST(ProgramRunsTest, TheGameDoesNotStartOnBrokenContent)
{
    platform::TempFolder folder;
    const std::filesystem::path broken = BrokenAssets(folder);
    const std::filesystem::path png = folder.Path() / "out.png";
    // The window run too, on a video driver that has no window to give: it must stop before asking.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const std::string& mode : {std::string("--frames 1"), std::string("--headless --seconds 1"),
                                    "--screenshot " + Quoted(png.string()) + " --frames 1 --size 27x48"})
    {
        const ProgramResult run = RunProgram(mode + " --assets " + Quoted(broken.string()));
        EXPECT_EQ(run.ExitCode, 1) << mode << "\n" << run.Output;
        EXPECT_NE(run.Output.find("worlds.json"), std::string::npos) << mode << "\n" << run.Output;
        EXPECT_EQ(run.Output.find("levels passed"), std::string::npos) << "nothing ran: " << run.Output;
        EXPECT_EQ(run.Output.find("window"), std::string::npos) << "no window was asked for: " << run.Output;
    }
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(std::filesystem::exists(png));
}

// With a fresh save one worker takes the first building apart; the first win
// comes after about 400 s of game time (29 pieces, 4 s of dismantling each
// and the walk to the gate), so the run is long enough for one.
TEST(ProgramRunsTest, HeadlessPlaysTheGameAndPrintsItsSummary)
{
    platform::TempFolder folder;
    const ProgramResult run = RunProgram("--headless --seconds 600 --assets " + Quoted(Assets) +
                                         " --data-dir " + Quoted(folder.Path().string()));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.Output, match, std::regex("levels passed: (\\d+)"))) << run.Output;
    EXPECT_GE(std::stoi(match[1]), 1) << run.Output;
    for (const char* line : {"coins: ", "world: Village", "level: ", "pieces delivered: ", "0 errors"})
    {
        EXPECT_NE(run.Output.find(line), std::string::npos) << line << " missing in:\n" << run.Output;
    }
}

// A keen auto-player: the first upgrade is affordable within half a minute of
// a fresh start and is bought through its button.
TEST(ProgramRunsTest, HeadlessAutoPlayerBuysTheFirstUpgradeEarly)
{
    platform::TempFolder folder;
    const ProgramResult run = RunProgram("--headless --seconds 40 --seed 1 --assets " + Quoted(Assets) +
                                         " --data-dir " + Quoted(folder.Path().string()));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.Output, match,
                                  std::regex("upgrades bought: (\\d+), first affordable at ([0-9.]+) s")))
        << run.Output;
    EXPECT_GE(std::stoi(match[1]), 1) << run.Output;
    EXPECT_LE(std::stod(match[2]), 30.0) << run.Output;
}

// Half an hour of keen play, hiring workers at every chance (some just before
// a level begins), never leaves a level that cannot be won: the wins go on to
// the end of the run.
TEST(ProgramRunsTest, HeadlessAutoPlayerKeepsWinningWhileHiring)
{
    platform::TempFolder folder;
    const ProgramResult run = RunProgram("--headless --seconds 1800 --seed 1 --assets " + Quoted(Assets) +
                                         " --data-dir " + Quoted(folder.Path().string()));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.Output, match, std::regex("last at ([0-9.]+) s"))) << run.Output;
    EXPECT_GT(std::stod(match[1]), 1800.0 - 300.0) << run.Output;
    // Nor does a keen player wait more than 90 s for an affordable upgrade or a win.
    ASSERT_TRUE(std::regex_search(run.Output, match, std::regex("first 30.0 min: ([0-9.]+) s")))
        << run.Output;
    EXPECT_LE(std::stod(match[1]), 90.0) << run.Output;
}

} // namespace
} // namespace app::test
