// The save file as players meet it through the program: two headless runs on
// one data folder play one game, and the save goes out to readable JSON and
// back in, checked whole.

#include "../ProgramRun.h"

#include "platform/common/AtomicFile.h"
#include "platform/common/DataFolderLock.h"
#include "platform/headless/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace app::test
{
namespace
{

std::uint64_t CoinsInSummary(const std::string& output)
{
    std::smatch match;
    return std::regex_search(output, match, std::regex("coins: ([0-9]+)")) ? std::stoull(match[1]) : 0;
}

TEST(SaveTransferRunTest, HeadlessRunsContinueOneGameAndTheSaveTravelsAsJson)
{
    const platform::TempFolder folder;
    const std::string data = " --data-dir " + Quoted((folder.Path() / "data").string());
    const std::string assets = " --assets " + Quoted(CW_ASSETS_DIR);

    const ProgramResult first = RunProgram("--headless --seconds 40" + assets + data);
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    EXPECT_NE(first.Output.find("save: a new game, written to"), std::string::npos) << first.Output;
    const std::string exported = (folder.Path() / "save.json").string();
    // The pieces left of the level being played: the second run goes on with it.
    const auto piecesLeft = [&]
    {
        const ProgramResult out = RunProgram("--export-save " + Quoted(exported) + data);
        EXPECT_EQ(out.ExitCode, 0) << out.Output;
        const nlohmann::ordered_json saved =
            nlohmann::ordered_json::parse(*platform::ReadWholeFile(exported));
        return saved["LevelsSystem"]["WorldsState"][0]["CurrentLevelPiecesCount"].get<int>();
    };
    const int afterFirst = piecesLeft();
    const ProgramResult second = RunProgram("--headless --seconds 40" + assets + data);
    ASSERT_EQ(second.ExitCode, 0) << second.Output;
    EXPECT_NE(second.Output.find("save: continued the saved game"), std::string::npos) << second.Output;
    EXPECT_LT(piecesLeft(), afterFirst) << "the level carried on";

    nlohmann::ordered_json record = nlohmann::ordered_json::parse(*platform::ReadWholeFile(exported));
    EXPECT_EQ(record["CoinsSystem"]["Coins"].get<std::uint64_t>(), CoinsInSummary(second.Output));

    // A malformed record is refused whole and changes nothing.
    const std::string bad = (folder.Path() / "bad.json").string();
    nlohmann::ordered_json malformed = record;
    malformed["CoinsSystem"]["Coins"] = "a lot";
    ASSERT_TRUE(platform::WriteFileAtomically(bad, malformed.dump(2)));
    const ProgramResult refused = RunProgram("--import-save " + Quoted(bad) + data);
    EXPECT_EQ(refused.ExitCode, 1) << refused.Output;
    EXPECT_NE(refused.Output.find("\"CoinsSystem\": \"Coins\" must be a whole number"), std::string::npos)
        << refused.Output;
    EXPECT_EQ(RunProgram("--import-save " + Quoted(folder.Path().string() + "/missing.json") + data).ExitCode,
              1);

    record["CoinsSystem"]["Coins"] = 18446744073709551615ull;
    ASSERT_TRUE(platform::WriteFileAtomically(exported, record.dump(2)));
    const ProgramResult in = RunProgram("--import-save " + Quoted(exported) + data);
    ASSERT_EQ(in.ExitCode, 0) << in.Output;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "crumbleworks.bak"))
        << "the old save is kept";
    const ProgramResult third = RunProgram("--headless --seconds 1" + assets + data);
    ASSERT_EQ(third.ExitCode, 0) << third.Output;
    // The imported balance is kept, less an upgrade the auto-player may buy in that second.
    EXPECT_GE(CoinsInSummary(third.Output), 18446744073709551615ull - 1000u) << third.Output;

    EXPECT_EQ(RunProgram("--import-save " + Quoted(exported) + " --headless" + data).ExitCode, 2);
}

// A save at the edges of every number the reader takes: the game plays on
// from it (the sanitizer build checks each sum for overflow) and reads back
// the file it writes.
TEST(SaveTransferRunTest, ASaveAtTheLimitsPlaysOnAndReadsBackItsOwnFile)
{
    const platform::TempFolder folder;
    const std::string data = " --data-dir " + Quoted(folder.Path().string());
    const std::string assets = " --assets " + Quoted(CW_ASSETS_DIR);
    ASSERT_EQ(RunProgram("--headless --seconds 2" + assets + data).ExitCode, 0);
    const std::string exported = (folder.Path() / "save.json").string();
    ASSERT_EQ(RunProgram("--export-save " + Quoted(exported) + data).ExitCode, 0);
    const nlohmann::ordered_json played = nlohmann::ordered_json::parse(*platform::ReadWholeFile(exported));

    for (const std::int64_t leave : {INT64_MIN, INT64_MAX})
    {
        nlohmann::ordered_json record = played;
        record["Time"] = INT64_MIN;
        record["LevelsSystem"]["TotalLevelsPassed"] = INT32_MAX;
        auto& world = record["LevelsSystem"]["WorldsState"][0];
        world["PrevCycle"] = INT32_MAX - 2;
        world["CurrentLevelIndex"] = 1;
        world["CurrentLevelPiecesCount"] = INT32_MIN;
        record["UpgradeSystem"]["WorldUpgrades"] = {
            {{"WorldName", world["WorldName"]},
             {"Speed", INT32_MAX},
             {"Workers", INT32_MAX},
             {"Strength", INT32_MAX}},
            {{"WorldName", "Gone"}, {"Speed", INT32_MAX}, {"Workers", INT32_MAX}, {"Strength", INT32_MAX}}};
        record["AFKIncome"]["LeaveTime"] = leave;
        record["CoinsSystem"]["Coins"] = 18446744073709551615ull;
        record["RateUs"]["Status"] = INT64_MAX;
        ASSERT_TRUE(platform::WriteFileAtomically(exported, record.dump()));
        ASSERT_EQ(RunProgram("--import-save " + Quoted(exported) + data).ExitCode, 0);
        const ProgramResult run = RunProgram("--autoplay 120s" + assets + data);
        ASSERT_EQ(run.ExitCode, 0) << run.Output;
        EXPECT_NE(run.Output.find("save: continued the saved game"), std::string::npos) << run.Output;
        const ProgramResult again = RunProgram("--export-save " + Quoted(exported) + data);
        EXPECT_EQ(again.ExitCode, 0) << again.Output;
        EXPECT_EQ(again.Output.find("backup"), std::string::npos)
            << "the file itself read back: " << again.Output;
    }
}

// One game per data folder: while one program holds the folder, another run,
// an import or an export on it stops with one line naming it and status 2,
// and changes nothing; a holder that dies frees it.
TEST(SaveTransferRunTest, ASecondProgramOnAFolderInUseStops)
{
    const platform::TempFolder folder;
    const std::string data = " --data-dir " + Quoted(folder.Path().string());
    const std::string assets = " --assets " + Quoted(CW_ASSETS_DIR);
    ASSERT_EQ(RunProgram("--headless --seconds 5" + assets + data).ExitCode, 0);
    const std::string exported = (folder.Path() / "save.json").string();
    ASSERT_EQ(RunProgram("--export-save " + Quoted(exported) + data).ExitCode, 0);
    const std::optional<std::string> saved = platform::ReadWholeFile(folder.Path() / "crumbleworks");

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork(); // a game holding the folder, as a window would
    ASSERT_GE(holder, 0);
    if (holder == 0)
    {
        std::string reason;
        const auto lock = platform::DataFolderLock::Take(folder.Path(), reason);
        [[maybe_unused]] const ssize_t sent = write(ready[1], lock ? "!" : "?", 1);
        for (;;)
        {
            pause();
        }
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, '!');
    for (const std::string& arguments :
         {"--headless --seconds 5" + assets + data, "--import-save " + Quoted(exported) + data,
          "--export-save " + Quoted(exported + "2") + data})
    {
        SCOPED_TRACE(arguments);
        const ProgramResult run = RunProgram(arguments);
        EXPECT_EQ(run.ExitCode, 2) << run.Output;
        EXPECT_NE(run.Output.find("the data folder " + folder.Path().string() + " is in use"),
                  std::string::npos)
            << run.Output;
        EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 1) << run.Output;
    }
    EXPECT_EQ(platform::ReadWholeFile(folder.Path() / "crumbleworks"), saved) << "nothing changed";

    kill(holder, SIGKILL); // a crash: the kernel frees the folder
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(RunProgram("--import-save " + Quoted(exported) + data).ExitCode, 0);
}

} // namespace
} // namespace app::test
