// The command line as typed: values a run cannot use and options that do not
// fit the chosen mode are refused with a message naming the option, and the
// program exits with status 2 on them before doing anything.

#include "ProgramRun.h"

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace app::test
{
namespace
{

// Typed lines are cut into arguments and judged at two levels: the first two tests hand them to
// ParseCommandLine inside the test process and look at Error and Values, while the last starts the
// built program through a shell and looks at its exit code and output. Words are cut at whitespace
// only, with no quoting, so an option's value here cannot contain a space. An empty line gives no
// arguments, which stands for a plain start.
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
    // Where several rules could name the same option, the expected text is longer: "--seconds 5"
    // must be refused for its missing mode, not for its value.
    const Case cases[] = {
        {"--headless --seconds inf", "--seconds"},
        {"--headless --seconds nan", "--seconds"},
        {"--headless --seconds 0", "--seconds"},
        {"--headless --seconds -5", "--seconds"},
        {"--headless --seconds 1e20", "--seconds"},
        {"--headless --seconds 10s", "--seconds"},
        {"--frames 0", "--frames"},
        {"--frames 99999999999", "--frames"},
        {"--seconds 5", "--seconds applies only to --headless"},
        {"--screenshot a.png --seconds 5", "--seconds applies only to --headless"},
        {"--headless --screenshot a.png", "--headless and --screenshot"},
        {"--headless --showcase", "--showcase"},
        {"--headless --size 100x100", "--size"},
        {"--headless --seconds 5 --frames 10", "not both"},
        {"--check-content --headless", "--check-content"},
        {"--check-content --frames 3", "--check-content"},
        {"--screenshot shot", ".png"},
        {"--screenshot shot.jpg", ".png"},
        {"--screenshot out/.png", ".png"},
        {"--screenshot", "needs a value"},
        {"--size 0x10", "--size"},
        {"--seed -1", "--seed"},
        {"--pose beach", "--pose"},
        {"--headles", "unknown option"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Line);
        const ParseResult parsed = ParseCommandLine(Split(c.Line));
        // An accepted line leaves Error empty, so find gives npos and the case fails.
        EXPECT_NE(parsed.Error.find(c.Names), std::string::npos) << parsed.Error;
    }
}

TEST(CommandLineTest, TakesTheRunsPlayersAndCiStart)
{
    // "--help --seconds 5" passes although "--seconds 5" alone is refused, and OUT.PNG shows that
    // the ending may be in capitals.
    for (const char* line : {"", "--headless --seconds 600 --seed 7 --data-dir d", "--headless --frames 30",
                             "--headless --seconds 0.5", "--screenshot OUT.PNG --frames 3 --size 270x480",
                             "--showcase --frames 2", "--check-content --assets a", "--help --seconds 5"})
    {
        SCOPED_TRACE(line);
        const ParseResult parsed = ParseCommandLine(Split(line));
        EXPECT_EQ(parsed.Error, "");
    }
    EXPECT_DOUBLE_EQ(ParseCommandLine(Split("--headless --seconds 0.5")).Values.Seconds, 0.5);
    EXPECT_EQ(ParseCommandLine({}).Values.AssetsDir, "") << "the content beside the program";
    EXPECT_EQ(ParseCommandLine(Split("--headless --pose map")).Values.Pose, AutoPose::Map);
}

TEST(CommandLineTest, TheProgramExitsWithStatusTwoBeforeDoingAnything)
{
    for (const char* line : {"--headless --seconds inf", "--seconds 5", "--headless --screenshot x.png"})
    {
        const ProgramResult run = RunProgram(line);
        EXPECT_EQ(run.ExitCode, 2) << line << "\n" << run.Output;
        // The first newline must also be the last character. Empty output would pass here, since
        // npos equals 0 - 1 in size_t, but the prefix check below catches it.
        EXPECT_EQ(run.Output.find('\n'), run.Output.size() - 1) << "one line: " << run.Output;
        // rfind from position 0 can match only at the very start.
        EXPECT_EQ(run.Output.rfind("crumbleworks: ", 0), 0u) << run.Output;
    }
}

} // namespace
} // namespace app::test
