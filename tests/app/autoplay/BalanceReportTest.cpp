// The balance chart on a small hand-made run: sampling stays sparse on long
// runs and the SVG stays well-formed whatever the worlds are called.

#include "../ProgramRun.h"

#include "app/autoplay/BalanceReport.h"
#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace app::test
{
namespace
{

// Feeds eight hours of 60 Hz frames, about 1.7 million, through Due and Sample as a game loop
// would. Due alone decides which frames are kept, so the bounds below test its spacing.
TEST(BalanceReportTest, AnEightHourRunKeepsAFewHundredSamples)
{
    const double seconds = 8.0 * 3600.0;
    BalanceReport report(seconds);
    for (double t = 0.0; t <= seconds; t += 1.0 / 60.0)
    {
        if (report.Due(t))
        {
            report.Sample(t, 100, 0);
        }
    }
    EXPECT_GE(report.Samples().size(), static_cast<std::size_t>(BalanceReport::PlannedSamples));
    EXPECT_LE(report.Samples().size(), static_cast<std::size_t>(BalanceReport::PlannedSamples + 2));
}

TEST(BalanceReportTest, WorldNamesThatLookLikeMarkupKeepTheChartWellFormed)
{
    BalanceReport report(120.0);
    report.Sample(0.0, 0, 0);
    report.Sample(60.0, 5'000, 0);
    // The balance drops from 5,000 to 20 here, so the curve has to go down as well as up.
    report.Sample(90.0, 20, 1);
    report.Sample(120.0, 18'446'744'073'709'551'615ull, 1); // the largest balance
    const std::string svg = report.ToSvg("Rock & <Roll>", {"Salt & Pepper", "<Quarry>", "\"Oasis'"},
                                         {{50.0, 0}, {100.0, 1}}, 120.0);
    platform::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "chart.svg";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // xmllint reads it.
    std::ofstream(path) << svg;
    const ProgramResult lint = RunShell("xmllint --noout " + Quoted(path.string()));
    EXPECT_EQ(lint.ExitCode, 0) << lint.Output << svg;
    // The brackets in the search text tie the escaped name to the whole content of an element.
    EXPECT_NE(svg.find(">Salt &amp; Pepper<"), std::string::npos);
    EXPECT_NE(svg.find(">&lt;Quarry&gt;<"), std::string::npos);
    // A balance of 0 has no logarithm, so a log scale without a special case for it would print
    // such a word as a coordinate.
    EXPECT_EQ(svg.find("nan"), std::string::npos) << "every coordinate a number";
    EXPECT_EQ(svg.find("inf"), std::string::npos);
}

} // namespace
} // namespace app::test
