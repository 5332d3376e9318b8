// The command line as typed: values a run cannot use and options that do not
// fit the chosen mode are refused with a message naming the option, and the
// program exits with status 2 on them before doing anything.

#include "../ProgramRun.h"

#include "app/run/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace app::test
{
namespace
{

std::vector<std::string> Split(const std::string& line)
{
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string word; words >> word;)
    {
        args.push_back(word);
    }
    return args;
}

TEST(CommandLineTest, RefusesValuesAndCombinationsARunCannotUse)
{
    struct Case
    {
        const char* Line;
        const char* Names; // part of the message
    };
    const Case cases[] = {
        {"--headless --seconds inf", "--seconds"},
        {"--headless --seconds nan", "--seconds"},
        {"--headless --seconds 0", "--seconds"},
        {"--headless --seconds -5", "--seconds"},
        {"--headless --seconds 1e20", "--seconds"},
        {"--headless --seconds 10s", "--seconds"},
        {"--frames 0", "--frames"},
        {"--frames 99999999999", "--frames"},
        {"--autoplay 10x", "--autoplay"},
        {"--autoplay m", "--autoplay"},
        {"--autoplay 0s", "--autoplay"},
        {"--autoplay -5m", "--autoplay"},
        {"--autoplay infh", "--autoplay"},
        {"--autoplay 278h", "--autoplay"},
        {"--autoplay 1h30m", "--autoplay"},
        {"--autoplay", "needs a value"},
        {"--autoplay 5m --seconds 5", "two spellings"},
        {"--autoplay 5m --frames 10", "--frames"},
        {"--headless --seconds 5 --frames 10", "--frames"},
        {"--autoplay 5m --showcase", "--showcase"},
        {"--headless --showcase", "--showcase"},
        {"--headless --size 100x100", "--size"},
        {"--summary s.json", "--summary applies only to a headless run"},
        {"--screenshot a.png --summary s.json", "--summary"},
        {"--balance-report r.svg", "--balance-report applies only"},
        {"--autoplay 5m --balance-report r.png", ".svg"},
        {"--autoplay 5m --summary", "needs a value"},
        {"--check-content --autoplay 5m", "--check-content"},
        {"--export-save e.json --autoplay 5m", "--export-save"},
        {"--check-content --headless", "--check-content"},
        {"--check-content --frames 3", "--check-content"},
        {"--check-content --pose map", "--check-content"},
        {"--import-save i.json --pose win", "--import-save"},
        {"--screenshot shot", ".png"},
        {"--screenshot shot.jpg", ".png"},
        {"--screenshot out/.png", ".png"},
        {"--screenshot", "needs a value"},
        {"--export-save --check-content", "--export-save needs a value"},
        {"--summary --autoplay 5m", "--summary needs a value"},
        {"--size 0x10", "--size"},
        {"--seed -1", "--seed"},
        {"--pose beach", "--pose"},
        {"--pose map", "--pose applies only"},
        {"--headles", "unknown option"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Line);
        const ParseResult parsed = ParseCommandLine(Split(c.Line));
        EXPECT_NE(parsed.Error.find(c.Names), std::string::npos) << parsed.Error;
    }
}

TEST(CommandLineTest, TakesTheRunsPlayersAndCiStart)
{
    for (const char* line : {"", "--headless --seconds 600 --seed 7 --data-dir d", "--headless --frames 30",
                             "--headless --seconds 0.5", "--screenshot OUT.PNG --frames 3 --size 270x480",
                             "--showcase --frames 2", "--check-content --assets a", "--help --seconds 5",
                             "--autoplay 8h --summary s.json --balance-report R.SVG --seed 1",
                             "--autoplay 30m --screenshot win.png --size 270x480",
                             "--headless --screenshot last.png", "--headless --frames 60 --summary s.json"})
    {
        SCOPED_TRACE(line);
        const ParseResult parsed = ParseCommandLine(Split(line));
        EXPECT_EQ(parsed.Error, "");
    }
    EXPECT_DOUBLE_EQ(ParseCommandLine(Split("--headless --seconds 0.5")).Values.Seconds, 0.5);
    EXPECT_EQ(ParseCommandLine({}).Values.AssetsDir, "") << "the content beside the program";
    EXPECT_EQ(ParseCommandLine(Split("--headless --pose map")).Values.Pose, AutoPose::Map);
    EXPECT_FALSE(ParseCommandLine({}).Values.Headless) << "the window";
}

// --autoplay (and --seconds, its other spelling) is a headless run, also when
// a screenshot of its last frame follows.
TEST(CommandLineTest, AutoplayTakesUnitsAndImpliesHeadless)
{
    const struct
    {
        const char* Text;
        double Seconds;
    } durations[] = {{"90s", 90.0},    {"30m", 1800.0}, {"8h", 28800.0},
                     {"1.5h", 5400.0}, {"600", 600.0},  {"277h", 277.0 * 3600.0}};
    for (const auto& d : durations)
    {
        SCOPED_TRACE(d.Text);
        const ParseResult parsed = ParseCommandLine({"--autoplay", d.Text});
        ASSERT_EQ(parsed.Error, "");
        EXPECT_DOUBLE_EQ(parsed.Values.Seconds, d.Seconds);
        EXPECT_TRUE(parsed.Values.Headless && parsed.Values.AutoPlay);
    }
    for (const char* line : {"--seconds 5", "--autoplay 5m --screenshot a.png"})
    {
        SCOPED_TRACE(line);
        const ParseResult parsed = ParseCommandLine(Split(line));
        ASSERT_EQ(parsed.Error, "");
        EXPECT_TRUE(parsed.Values.Headless);
    }
}

// Every option the program takes is in --help, and everything --help names is taken.
TEST(CommandLineTest, HelpListsEveryOption)
{
    const std::string help = HelpText();
    for (const char* option :
         {"--help", "--autoplay", "--seconds", "--headless", "--summary", "--balance-report", "--screenshot",
          "--frames", "--size", "--seed", "--data-dir", "--assets", "--check-content", "--showcase",
          "--export-save", "--import-save", "--pose"})
    {
        SCOPED_TRACE(option);
        EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos);
        EXPECT_EQ(ParseCommandLine({option}).Error.find("unknown option"), std::string::npos);
    }
}

TEST(CommandLineTest, TheProgramExitsWithStatusTwoBeforeDoingAnything)
{
    for (const char* line : {"--headless --seconds inf", "--autoplay 5x", "--summary s.json"})
    {
        const ProgramResult run = RunProgram(line);
        EXPECT_EQ(run.ExitCode, 2) << line << "\n" << run.Output;
        EXPECT_EQ(run.Output.find('\n'), run.Output.size() - 1) << "one line: " << run.Output;
        EXPECT_EQ(run.Output.rfind("crumbleworks: ", 0), 0u) << run.Output;
    }
}

} // namespace
} // namespace app::test
