// crumbleworks: the program. Parses the command line and runs the chosen mode.

#include "app/CommandLine.h"
#include "app/RunModes.h"
#include "game/content/ContentLoader.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Starts at argv + 1 to leave out the program's own name, so the parser sees only options.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    // A bad command line exits with 2, checked before any option is used.
    if (!parsed.Error.empty())
    {
        std::cerr << "crumbleworks: " << parsed.Error << "\n";
        return 2;
    }
    const app::Options& options = parsed.Values;
    // The order of these tests ranks the modes when several are given: help, content check,
    // screenshot, headless, then the window. A screenshot path together with Headless therefore
    // takes the screenshot.
    if (options.Help)
    {
        std::cout << app::HelpText();
        return 0;
    }
    if (options.CheckContent)
    {
        return game::CheckContent(options.AssetsDir, std::cout);
    }
    if (!options.ScreenshotPath.empty())
    {
        return app::RunScreenshot(options);
    }
    if (options.Headless)
    {
        return app::RunHeadless(options, std::cout, std::cerr);
    }
    return app::RunDesktop(options);
}
