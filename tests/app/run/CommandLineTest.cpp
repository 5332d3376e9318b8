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

// Splits at white space without knowing quotes, so a value with a space in it cannot be written in
// these tests. An empty line gives no arguments, as when the program is started plain.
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

// Each line must be refused with a message that holds the given words, which shows that it was
// refused for the intended reason and not for another fault in the same line.
TEST(CommandLineTest, RefusesValuesAndCombinationsARunCannotUse)
{
    struct Case
    {
        const char* Line;
        const char* Names; // part of the message
    };
    // The values sit close to what is accepted further down: 278h is refused where 277h is taken,
    // and 1h30m where 1.5h is, since a duration is one number with one unit. The --export-save
    // line without a value comes twice, the second time with the full message that quotes the
    // option found in the value's place.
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
        {"--showcase", "unknown option"},
        {"--export-save e.json --import-save i.json", "pick one"},
        {"--export-save e.json --data-dir d --seed 3", "it takes --data-dir and nothing else"},
        {"--check-content --data-dir d", "it takes --assets and nothing else"},
        {"--headless --seconds 5 --size 10x10", "--size does not apply to --seconds without --screenshot"},
        {"--seconds 5 --headless --frames 3", "--seconds and --frames"},
        // A value left out: the next option is never taken as the value.
        {"--export-save --check-content", "--export-save needs a value, not the option '--check-content'"},
        {"--data-dir --headless", "--data-dir needs a value, not the option"},
        {"--screenshot -h", "--screenshot needs a value, not the option '-h'"},
        {"--summary --out.json --headless", "--summary needs a value"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Line);
        const ParseResult parsed = ParseCommandLine(Split(c.Line));
        // An accepted line leaves Error empty, and none of the expected words is found in an empty
        // text, so a line that is wrongly let through fails here too.
        EXPECT_NE(parsed.Error.find(c.Names), std::string::npos) << parsed.Error;
    }
}

// The counterpart of the refusals: these lines must parse without a message, and a few of them are
// then checked for the values and the mode they lead to.
TEST(CommandLineTest, TakesTheRunsPlayersAndCiStart)
{
    // Some of these mark the edge of a refusal above. OUT.PNG and R.SVG show that the case of the
    // extension does not matter, and ./--odd.json is how a file whose name starts with dashes can
    // still be given as a value. A size of 10x10 is fine with --seconds once a --screenshot is
    // there to use it.
    for (const char* line :
         {"", "--headless --seconds 600 --seed 7 --data-dir d", "--headless --frames 30",
          "--headless --seconds 0.5", "--screenshot OUT.PNG --frames 3 --size 270x480",
          "--frames 2 --size 100x100 --seed 3", "--check-content --assets a", "--help --seconds 5",
          "--autoplay 8h --summary s.json --balance-report R.SVG --seed 1",
          "--autoplay 30m --screenshot win.png --size 270x480", "--headless --screenshot last.png",
          "--headless --frames 60 --summary s.json", "--export-save e.json --data-dir d",
          "--import-save ./--odd.json", "--headless --seconds 5 --screenshot a.png --size 10x10 --pose win"})
    {
        SCOPED_TRACE(line);
        const ParseResult parsed = ParseCommandLine(Split(line));
        EXPECT_EQ(parsed.Error, "");
    }
    EXPECT_DOUBLE_EQ(ParseCommandLine(Split("--headless --seconds 0.5")).Values.Seconds, 0.5);
    EXPECT_EQ(ParseCommandLine({}).Values.AssetsDir, "") << "the content beside the program";
    EXPECT_EQ(ParseCommandLine(Split("--headless --pose map")).Values.Pose, AutoPose::Map);
    // The mode follows the strongest option given, whatever the order.
    const struct
    {
        const char* Line;
        RunMode Mode;
    } modes[] = {{"", RunMode::Window},
                 {"--screenshot a.png", RunMode::Screenshot},
                 {"--screenshot a.png --headless", RunMode::Headless},
                 {"--headless --seconds 5", RunMode::Autoplay},
                 {"--seconds 5 --headless", RunMode::Autoplay},
                 {"--check-content", RunMode::CheckContent},
                 {"--import-save i.json", RunMode::ImportSave},
                 {"--data-dir d --export-save e.json", RunMode::ExportSave},
                 {"--autoplay 5m --help", RunMode::Help}};
    for (const auto& m : modes)
    {
        SCOPED_TRACE(m.Line);
        EXPECT_EQ(ParseCommandLine(Split(m.Line)).Values.Mode, m.Mode);
    }
}

// --autoplay (and --seconds, its other spelling) is a headless run, also when
// a screenshot of its last frame follows.
TEST(CommandLineTest, AutoplayTakesUnitsAndImpliesHeadless)
{
    // A bare number counts as seconds, and fractions are allowed: 1.5h is 1.5 * 3600 = 5400 s. The
    // longest one, 277h, is 997,200 s and must still be taken.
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
        // Values are worth comparing only after a parse without error, so a failure ends the test
        // here.
        ASSERT_EQ(parsed.Error, "");
        EXPECT_DOUBLE_EQ(parsed.Values.Seconds, d.Seconds);
        EXPECT_EQ(parsed.Values.Mode, RunMode::Autoplay);
    }
    // Neither line says --headless, so the mode alone has to carry that there is no window.
    for (const char* line : {"--seconds 5", "--autoplay 5m --screenshot a.png"})
    {
        SCOPED_TRACE(line);
        const ParseResult parsed = ParseCommandLine(Split(line));
        ASSERT_EQ(parsed.Error, "");
        EXPECT_TRUE(IsHeadless(parsed.Values.Mode));
    }
}

// Every option the program takes is in --help, and everything --help names is taken.
TEST(CommandLineTest, HelpListsEveryOption)
{
    const std::string help = HelpText();
    // A new option has to be added to this list by hand; the test cannot find out by itself what
    // the parser takes.
    for (const char* option :
         {"--help", "--autoplay", "--seconds", "--headless", "--summary", "--balance-report", "--screenshot",
          "--frames", "--size", "--seed", "--data-dir", "--assets", "--check-content", "--export-save",
          "--import-save", "--pose"})
    {
        SCOPED_TRACE(option);
        // The two spaces before and the one after match the option's own entry at the start of its
        // help line, not a mention of it inside a sentence or as part of a longer word.
        EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos);
        // Given alone, some of these are refused for another reason, such as --autoplay for its
        // missing value. So the test asks just that the option is known, not that the line is
        // accepted.
        EXPECT_EQ(ParseCommandLine({option}).Error.find("unknown option"), std::string::npos);
    }
}

// Runs the built program rather than the parser, to show that a parse error becomes the exit
// status and a single printed line.
TEST(CommandLineTest, TheProgramExitsWithStatusTwoBeforeDoingAnything)
{
    for (const char* line :
         {"--headless --seconds inf", "--autoplay 5x", "--summary s.json", "--export-save --check-content"})
    {
        const ProgramResult run = RunProgram(line);
        EXPECT_EQ(run.ExitCode, 2) << line << "\n" << run.Output;
        // The first line break must be the last character. For empty output both sides wrap to the
        // same largest number and compare equal, so it takes the next check to catch a program
        // that printed nothing.
        EXPECT_EQ(run.Output.find('\n'), run.Output.size() - 1) << "one line: " << run.Output;
        // Searching backwards from position 0 can match at the very start only, so the message has
        // to begin with the program's name.
        EXPECT_EQ(run.Output.rfind("crumbleworks: ", 0), 0u) << run.Output;
    }
}

} // namespace
} // namespace app::test
