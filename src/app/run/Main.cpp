// app/run: the entry points, the command line and the run modes (window, screenshot, headless, save).
//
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
    if (options.Mode == app::RunMode::ExportSave || options.Mode == app::RunMode::ImportSave)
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
    switch (options.Mode)
    {
    case app::RunMode::CheckContent:
        return game::CheckContent(options.AssetsDir, std::cout);
    case app::RunMode::Headless:
    case app::RunMode::Autoplay:
        return app::RunHeadless(options, std::cout, std::cerr, app::TerminalProgress());
    case app::RunMode::Screenshot:
        return app::RunScreenshot(options);
    default:
        return app::RunDesktop(options);
    }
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
        if (parsed.Values.Mode == app::RunMode::Help)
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
