// app/run: the entry points, the command line and the run modes (window, screenshot, headless, save).
//
// crumbleworks: the program. Parses the command line and runs the chosen mode.
// Bad options exit with status 2, failed runs with 1; whatever escapes a run
// is reported in one line, never as a crash.

#include "app/run/CommandLine.h"
#include "app/run/ProgramMain.h"
#include "app/run/RunModes.h"
#include "app/run/ShippedAssets.h"
#include "game/content/ContentLoader.h"
#include "platform/common/ExecutablePath.h"

#include <iostream>
#include <optional>
#include <string>

namespace
{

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
    return app::RunProgram(argc, argv,
                           [](const app::Options& options)
                           {
                               if (options.Mode == app::RunMode::Help)
                               {
                                   std::cout << app::HelpText();
                                   return 0;
                               }
                               return Run(options);
                           });
}
