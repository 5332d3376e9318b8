/*
 * Checks that analytics events and social SDK activations end up as one JSON object per line in a
 * log file inside a temporary folder. Both writers are built on an EventLogFile, and ReadLines
 * parses the result back. Analytics gathers events until Flush, whereas the social SDK's lines are
 * on disk without any flush call. Both tests end by pointing a writer at a folder that does not
 * exist, to see how it takes the failure.
 */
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

// A missing file gives an empty vector, which the callers' size checks catch, and a line that is
// not JSON throws and fails the test. The ordered type keeps keys as the file has them, so
// comparing a dump also pins the order of the parameters.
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

TEST(EventLogTest, SocialSdkIsReadyAtOnceAndLogsEachActivation)
{
    platform::TempFolder folder;
    platform::EventLogFile file(folder.Path());
    platform::CapturedLog log;
    platform::EventLogSocialSdk sdk(file, log);
    int done = 0;
    // The counter is read right after this call, so the callback has to run inside Initialize, and
    // exactly once.
    sdk.Initialize([&] { ++done; });
    EXPECT_TRUE(sdk.IsInitialized());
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
    // The first SDK shares this log, so a count of one also shows that its successful writes
    // reported nothing.
    EXPECT_EQ(log.Lines().size(), 1u) << "a failing log file is reported once";
}

} // namespace
