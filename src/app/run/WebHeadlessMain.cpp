// crumbleworks-headless.js: the headless run (--headless, auto-player,
// summary) built with the browser build's toolchain and libraries and run
// under node, so the game logic the page runs can be compared with the
// desktop's for the same options. Files are node's own (the real disk);
// the save's crypto is the page's bridge, loaded first:
//   node --require crypto-bridge.js crumbleworks-headless.js --headless --assets assets ...

#include "app/run/CommandLine.h"
#include "app/run/ProgramMain.h"
#include "app/run/RunModes.h"
#include "platform/web/WebCrypto.h"

#include <iostream>

int main(int argc, char** argv)
{
    return app::RunProgram(
        argc, argv,
        [](const app::Options& options)
        {
            if (!app::IsHeadless(options.Mode) || options.AssetsDir.empty())
            {
                std::cerr << "crumbleworks: this build runs only --headless, with --assets FOLDER\n";
                return 2;
            }
            if (!platform::WebCrypto::Available())
            {
                std::cerr << "crumbleworks: the save's crypto bridge is missing: run node with "
                             "--require crypto-bridge.js (from the build folder)\n";
                return 1;
            }
            return app::RunHeadless(options, std::cout, std::cerr);
        });
}
