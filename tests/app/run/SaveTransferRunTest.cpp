// The save file as players meet it through the program: two headless runs on
// one data folder play one game, and the save goes out to readable JSON and
// back in, checked whole.

#include "../ProgramRun.h"

#include "platform/common/AtomicFile.h"
#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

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

} // namespace
} // namespace app::test
