// crumbleworks: the program. Parses the command line and runs the chosen mode.
// Bad options exit with status 2, failed runs with 1; whatever escapes a run
// is reported in one line, never as a crash.

#include "app/run/CommandLine.h"
#include "app/run/RunModes.h"
#include "app/run/ShippedAssets.h"
#include "game/content/ContentLoader.h"
#include "platform/common/ExecutablePath.h"

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace
{

// An exception's text on one line, so the report is one line of the log.
std::string OneLine(std::string text)
{
    for (char& c : text)
    {
        c = (c == '\n' || c == '\r') ? ' ' : c;
    }
    return text;
}

int Run(app::Options options)
{
    if (!options.ExportSavePath.empty() || !options.ImportSavePath.empty())
    {
        return app::RunSaveTransfer(options, std::cout, std::cerr);
    }
    if (options.AssetsDir.empty())
    {
        std::string error;
        const std::optional<std::filesystem::path> shipped =
            app::FindShippedAssets(platform::ExecutableFolder(), error);
        if (!shipped)
        {
            std::cerr << "crumbleworks: " << error << "\n";
            return 1;
        }
        options.AssetsDir = shipped->string();
    }
    if (options.CheckContent)
    {
        return game::CheckContent(options.AssetsDir, std::cout);
    }
    if (options.Headless)
    {
        return app::RunHeadless(options, std::cout, std::cerr, app::TerminalProgress());
    }
    if (!options.ScreenshotPath.empty())
    {
        return app::RunScreenshot(options);
    }
    return app::RunDesktop(options);
}

} // namespace

int main(int argc, char** argv)
{
    try
    {
        const std::vector<std::string> args(argv + 1, argv + argc);
        const app::ParseResult parsed = app::ParseCommandLine(args);
        if (!parsed.Error.empty())
        {
            std::cerr << "crumbleworks: " << parsed.Error << "\n";
            return 2;
        }
        if (parsed.Values.Help)
        {
            std::cout << app::HelpText();
            return 0;
        }
        return Run(parsed.Values);
    }
    catch (const std::exception& error)
    {
        std::cerr << "crumbleworks: stopped by an unexpected error: " << OneLine(error.what()) << "\n";
    }
    catch (...)
    {
        std::cerr << "crumbleworks: stopped by an unexpected error\n";
    }
    return 1;
}
