/*
 * Events are held in memory by the analytics object and appended to the log file as one JSON
 * object per line when flushed, while the social SDK's activations are readable from the file
 * without a flush call. The tests read the file back to check its content, and make writes fail
 * with a missing folder or a size limit. After a failure the batch must still be pending and the
 * file must hold no partial line, so that a later flush neither loses nor repeats events.
 */
#include "../../FileSizeLimit.h"
#include "platform/common/EventLogAnalytics.h"
#include "platform/common/EventLogFile.h"
#include "platform/common/EventLogSocialSdk.h"
#include "platform/headless/CapturedLog.h"
#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace
{

using Params = std::vector<platform::AnalyticsParameter>;

// Parsing throws on a line that is not whole JSON, so a torn line fails the calling test. The
// ordered JSON type keeps keys in file order, which the textual comparison of the parameters
// depends on.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(nlohmann::ordered_json::parse(line));
    }
    return lines;
}

TEST(EventLogTest, FlushedBatchesAreJsonLinesAndAFailedFlushKeepsTheBatch)
{
    platform::TempFolder folder;
    platform::EventLogFile file(folder.Path());
    platform::EventLogAnalytics analytics(file);
    const Params start{{"level_name", "[1]Straße_Hut"}, {"level_count", 1}};
    analytics.ReportEvent("level_start", start);
    analytics.ReportEvent("rate_us", Params{{"rate_result", 5}});
    EXPECT_FALSE(std::filesystem::exists(file.Path())) << "nothing is written before a flush";
    analytics.Flush();

    const std::vector<nlohmann::ordered_json> lines = ReadLines(file.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    // Comparing the dumped text checks three things at once: the parameters keep the order they
    // were reported in, the number stays a number, and the non-ASCII letter comes through intact.
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"level_name":"[1]Straße_Hut","level_count":1})");
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["parameters"]["rate_result"], 5);

    // A folder that is gone: the flush throws and keeps its batch.
    platform::EventLogFile missing(folder.Path() / "gone");
    platform::EventLogAnalytics lost(missing);
    lost.ReportEvent("level_start", start);
    EXPECT_THROW(lost.Flush(), std::runtime_error);
    EXPECT_EQ(lost.PendingCount(), 1u);
}

// A disk that fills up part-way through a batch: the file is cut back to
// its last whole line and the batch is written whole by the next flush; a
// line torn by a crash is ended before the next batch.
TEST(EventLogTest, AFlushThatFailsPartWayLeavesNoTornLine)
{
    platform::TempFolder folder;
    platform::EventLogFile file(folder.Path());
    platform::EventLogAnalytics analytics(file);
    analytics.ReportEvent("level_start", Params{{"level_count", 1}});
    analytics.Flush();
    // The size after one good flush is the point the file must be cut back to when the next flush
    // fails.
    const auto size = std::filesystem::file_size(file.Path());
    for (int i = 0; i < 50; ++i)
    {
        analytics.ReportEvent("level_finish", Params{{"level_count", i}});
    }
    {
        const platform::FileSizeLimit full(size + 100); // room for a line and a half
        EXPECT_THROW(analytics.Flush(), std::runtime_error);
    }
    EXPECT_EQ(std::filesystem::file_size(file.Path()), size);
    EXPECT_EQ(analytics.PendingCount(), 50u);
    analytics.Flush();
    // The retry writes the 50 kept events once each behind the first line: 1 + 50 = 51. Lines left
    // by the failed attempt would raise the count or fail to parse.
    EXPECT_EQ(ReadLines(file.Path()).size(), 51u);

    // The fragment has no newline at its end, so appending the next event directly would join the
    // two into one unreadable line.
    std::ofstream(file.Path(), std::ios::app) << R"({"event":"torn)";
    analytics.ReportEvent("rate_us", Params{{"rate_result", 5}});
    analytics.Flush();
    // Lines are read as raw text here because ReadLines would throw on the torn one.
    std::ifstream in(file.Path());
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
    {
        lines.push_back(line);
    }
    // 51 whole lines, the torn one and the new event make 53, which puts the fragment at index 51
    // and the new event at index 52.
    ASSERT_EQ(lines.size(), 53u) << lines.back();
    EXPECT_EQ(lines[51], R"({"event":"torn)");
    EXPECT_EQ(nlohmann::json::parse(lines[52])["event"], "rate_us");
}

TEST(EventLogTest, SocialSdkIsReadyAtOnceAndLogsEachActivation)
{
    platform::TempFolder folder;
    platform::EventLogFile file(folder.Path());
    platform::CapturedLog log;
    platform::EventLogSocialSdk sdk(file, log);
    int done = 0;
    sdk.Initialize([&] { ++done; });
    EXPECT_TRUE(sdk.IsInitialized());
    // The callback has already run when Initialize returns, so a caller must not rely on state it
    // sets up only after that call.
    EXPECT_EQ(done, 1);
    sdk.LogAppActivation();
    sdk.LogAppActivation();
    const std::vector<nlohmann::ordered_json> lines = ReadLines(file.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "app_activation");

    platform::EventLogFile missing(folder.Path() / "gone");
    platform::EventLogSocialSdk lost(missing, log);
    lost.LogAppActivation();
    lost.LogAppActivation();
    // Both SDK objects share this log, so the single line also shows that the working one reported
    // nothing.
    EXPECT_EQ(log.Lines().size(), 1u) << "a failing log file is reported once";
}

} // namespace
