// The built program's runs without a window on the real content: the content
// check, a headless game with its summary, and a run on broken content that
// stops before anything starts.

#include "../ProgramRun.h"

#include "platform/headless/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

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
    EXPECT_EQ(run.Output.find('\r'), std::string::npos) << "no progress bar into a pipe";
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

// Ten minutes of keen play from a fresh start: the JSON summary has its keys
// in order and agrees with the printed one, every bonus kind was granted,
// and the chart is well-formed SVG with a dot per win and every world named.
TEST(ProgramRunsTest, AutoplayWritesTheSummaryAndTheBalanceReport)
{
    platform::TempFolder folder;
    const std::filesystem::path summaryPath = folder.Path() / "summary.json";
    const std::filesystem::path chartPath = folder.Path() / "balance.svg";
    const ProgramResult run =
        RunProgram("--autoplay 10m --seed 1 --assets " + Quoted(Assets) + " --summary " +
                   Quoted(summaryPath.string()) + " --balance-report " + Quoted(chartPath.string()));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;

    std::ifstream file(summaryPath);
    const nlohmann::ordered_json summary = nlohmann::ordered_json::parse(file);
    std::vector<std::string> keys;
    for (const auto& item : summary.items())
    {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"game_seconds", "wall_seconds", "speedup", "levels_won",
                                              "worlds_open", "coins", "first_coin_at",
                                              "first_upgrade_affordable_at", "longest_wait_until_last_world",
                                              "bonuses", "worlds", "seed"}));
    EXPECT_NEAR(summary["game_seconds"].get<double>(), 600.0, 0.01);
    EXPECT_NEAR(summary["speedup"].get<double>(),
                summary["game_seconds"].get<double>() / summary["wall_seconds"].get<double>(),
                summary["speedup"].get<double>() * 0.01);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.Output, match, std::regex("levels passed: (\\d+)"))) << run.Output;
    const int levelsWon = std::stoi(match[1]);
    EXPECT_GE(levelsWon, 1);
    EXPECT_EQ(summary["levels_won"], levelsWon);
    ASSERT_TRUE(std::regex_search(run.Output, match, std::regex("coins: (\\d+)"))) << run.Output;
    EXPECT_EQ(summary["coins"].get<std::uint64_t>(), std::stoull(match[1]));
    for (const char* kind : {"double_profit", "double_speed", "squad", "vip"})
    {
        EXPECT_GE(summary["bonuses"][kind].get<int>(), 1) << kind << " in " << summary.dump();
    }
    // The first minute's goals, read from the summary as balancing scripts read them.
    EXPECT_LE(summary["first_coin_at"].get<double>(), 10.0);
    EXPECT_LE(summary["first_upgrade_affordable_at"].get<double>(), 30.0);
    EXPECT_GT(summary["longest_wait_until_last_world"].get<double>(), 0.0);
    ASSERT_GE(summary["worlds"].size(), 10u);
    EXPECT_EQ(summary["worlds"][0]["name"], "Village");
    EXPECT_EQ(summary["worlds"][0]["opened_at"], 0.0);
    int open = 0;
    for (const auto& world : summary["worlds"])
    {
        EXPECT_EQ(world.size(), 3u) << world; // name, opened_at, completed_at
        open += world["opened_at"].is_null() ? 0 : 1;
        const auto& completed = world["completed_at"];
        EXPECT_TRUE(completed.is_null() ||
                    (completed.get<double>() > 0.0 && completed.get<double>() <= 600.0))
            << world;
    }
    EXPECT_EQ(summary["worlds_open"], open);

    const ProgramResult lint = RunShell("xmllint --noout " + Quoted(chartPath.string()));
    EXPECT_EQ(lint.ExitCode, 0) << lint.Output;
    std::ifstream chartFile(chartPath);
    const std::string chart((std::istreambuf_iterator<char>(chartFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(CountOf(chart, "<circle "), levelsWon);
    for (const auto& world : summary["worlds"])
    {
        EXPECT_NE(chart.find(">" + world["name"].get<std::string>() + "<"), std::string::npos) << world;
    }
    for (const char* label : {"game time (minutes)", "coins (log scale", "levels won"})
    {
        EXPECT_NE(chart.find(label), std::string::npos) << label;
    }
}

// On a continued game what was done before the run counts as done at its
// start: the worlds opened then, and the worlds completed to open the next.
TEST(ProgramRunsTest, AutoplaySummaryOfAContinuedGameStartsWithItsOpenWorlds)
{
    platform::TempFolder folder;
    const std::string data = " --data-dir " + Quoted((folder.Path() / "data").string());
    const std::filesystem::path record = folder.Path() / "save.json";
    ASSERT_EQ(RunProgram("--autoplay 1s --assets " + Quoted(Assets) + data).ExitCode, 0);
    ASSERT_EQ(RunProgram("--export-save " + Quoted(record.string()) + data).ExitCode, 0);
    nlohmann::ordered_json save = nlohmann::ordered_json::parse(std::ifstream(record));
    save["WorldsController"]["OpenWorldsCount"] = 1; // the second world is open
    std::ofstream(record, std::ios::trunc) << save.dump();
    const ProgramResult imported = RunProgram("--import-save " + Quoted(record.string()) + data);
    ASSERT_EQ(imported.ExitCode, 0) << imported.Output;

    const std::filesystem::path summaryPath = folder.Path() / "summary.json";
    const ProgramResult run = RunProgram("--autoplay 1s --assets " + Quoted(Assets) + data + " --summary " +
                                         Quoted(summaryPath.string()));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const nlohmann::ordered_json summary = nlohmann::ordered_json::parse(std::ifstream(summaryPath));
    EXPECT_EQ(summary["worlds_open"], 2);
    const auto& worlds = summary["worlds"];
    EXPECT_EQ(worlds[0]["opened_at"], 0.0);
    EXPECT_EQ(worlds[0]["completed_at"], 0.0) << "completed to open the next";
    EXPECT_EQ(worlds[1]["opened_at"], 0.0);
    EXPECT_TRUE(worlds[1]["completed_at"].is_null());
    EXPECT_TRUE(worlds[2]["opened_at"].is_null());
}

// Ctrl-C during a long run ends it as closing the window ends a game: saved,
// and the summary written for what was played. The run takes over a second,
// and its stderr is a pipe: no progress bar in what it printed.
TEST(ProgramRunsTest, AnInterruptedAutoplayStillSavesAndWritesItsSummary)
{
    platform::TempFolder folder;
    const std::filesystem::path summaryPath = folder.Path() / "summary.json";
    const ProgramResult run =
        RunShell("timeout --preserve-status -s INT 1.5 '" + std::string(CW_PROGRAM_PATH) +
                 "' --autoplay 200h --assets " + Quoted(Assets) + " --data-dir " +
                 Quoted((folder.Path() / "data").string()) + " --summary " + Quoted(summaryPath.string()));
    EXPECT_EQ(run.ExitCode, 130) << run.Output;
    EXPECT_NE(run.Output.find("stopped early"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find('\r'), std::string::npos) << "no progress bar into a pipe";
    EXPECT_NE(run.Output.find("save: a new game, written to"), std::string::npos) << run.Output;
    const nlohmann::ordered_json summary = nlohmann::ordered_json::parse(std::ifstream(summaryPath));
    EXPECT_GE(summary["game_seconds"].get<double>(), 0.0);
    EXPECT_LT(summary["game_seconds"].get<double>(), 200.0 * 3600.0);
}

// Files the run is to write go where asked or the run does not start: no
// hours of play lost to a typo in a folder's name.
TEST(ProgramRunsTest, AutoplayStopsBeforePlayingWhenAnOutputFolderIsMissing)
{
    platform::TempFolder folder;
    const std::filesystem::path missing = folder.Path() / "no such folder";
    for (const std::string option : {"--summary", "--balance-report"})
    {
        const ProgramResult run = RunProgram("--autoplay 5s --assets " + Quoted(Assets) + " " + option + " " +
                                             Quoted((missing / "out.svg").string()));
        EXPECT_EQ(run.ExitCode, 1) << run.Output;
        EXPECT_NE(run.Output.find(option + ": the folder"), std::string::npos) << run.Output;
        EXPECT_EQ(run.Output.find("levels passed"), std::string::npos) << "nothing ran: " << run.Output;
    }
}

// Plain `crumbleworks` on a machine without a display says so in one line
// and plays ten game-minutes headless instead, ending with the summary.
TEST(ProgramRunsTest, WithoutADisplayThePlainCommandPlaysHeadless)
{
    // Opened on SDL's offscreen driver, a window would play until closed: the timeout ends that.
    const ProgramResult run = RunShell("timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                                       std::string(CW_PROGRAM_PATH) + "' --assets " + Quoted(Assets));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(CountOf(run.Output, "no display"), 1) << run.Output;
    const std::size_t notice = run.Output.find("crumbleworks: no display");
    ASSERT_NE(notice, std::string::npos) << run.Output;
    const std::string line = run.Output.substr(notice, run.Output.find('\n', notice) - notice);
    EXPECT_NE(line.find("headless with the auto-player"), std::string::npos) << "said in one line: " << line;
    EXPECT_NE(run.Output.find("played 600 s of game time headless"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("levels passed: "), std::string::npos) << run.Output;
}

} // namespace
} // namespace app::test
