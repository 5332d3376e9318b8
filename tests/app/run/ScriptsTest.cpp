// scripts/play and scripts/test, started from another folder and through a
// link, as a player's shortcut would: each finds its own checkout. They run
// in a copy of the checkout's scripts beside stand-ins for the build, the
// program and ctest, so the test builds nothing.

#include "../ProgramRun.h"

#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace app::test
{
namespace
{

namespace fs = std::filesystem;

void WriteScript(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on file
    // before the mode changes and before a shell starts it.
    std::ofstream(path) << "#!/usr/bin/env bash\n" << text;
    // With add, the owner's bits join the mode the file already has; the default would replace the
    // whole mode.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

TEST(ScriptsTest, PlayAndTestFindTheirCheckoutFromAnyFolderAndThroughALink)
{
    platform::TempFolder folder;
    const fs::path checkout = folder.Path() / "checkout";
    for (const char* script : {"play", "test"})
    {
        fs::create_directories(checkout / "scripts");
        fs::copy_file(fs::path(CW_SOURCE_DIR) / "scripts" / script, checkout / "scripts" / script);
    }
    WriteScript(checkout / "scripts" / "setup", "true\n");
    WriteScript(checkout / "scripts" / "check-layers", "true\n");
    // The -p lets this succeed although the next call has already made the build folder.
    WriteScript(checkout / "scripts" / "build", "mkdir -p \"$(dirname \"$0\")/../build\"\n");
    // Echoing the arguments shows that they were passed on: play --headless must come out as
    // "program --headless".
    WriteScript(checkout / "build" / "crumbleworks", "echo \"program $*\"\n");
    WriteScript(folder.Path() / "tools" / "ctest", "echo \"ctest in $PWD\"\n");
    const fs::path links = folder.Path() / "links";
    fs::create_directories(links);
    // The links' parent holds no scripts folder, so a script that took its place from the link's
    // own path, without following it, would find neither its build script nor the program.
    fs::create_symlink(checkout / "scripts" / "play", links / "play");
    fs::create_symlink(checkout / "scripts" / "test", links / "test");
    const fs::path elsewhere = folder.Path() / "elsewhere";
    fs::create_directories(elsewhere);

    // The PATH setting applies only to the command appended after it and puts the tools folder
    // first, so the fake ctest is found before an installed one. The trailing space keeps the two
    // apart.
    const std::string prefix = "cd " + Quoted(elsewhere.string()) +
                               " && PATH=" + Quoted((folder.Path() / "tools").string()) + ":\"$PATH\" ";
    const ProgramResult play = RunShell(prefix + Quoted((links / "play").string()) + " --headless");
    EXPECT_EQ(play.ExitCode, 0) << play.Output;
    EXPECT_NE(play.Output.find("program --headless"), std::string::npos) << play.Output;

    const ProgramResult test = RunShell(prefix + Quoted((links / "test").string()));
    EXPECT_EQ(test.ExitCode, 0) << test.Output;
    // The fake ctest prints its working folder, which must be the checkout's build folder. The
    // path is made canonical because the temporary folder may itself be reached through a link.
    EXPECT_NE(test.Output.find("ctest in " + fs::canonical(checkout / "build").string()), std::string::npos)
        << test.Output;
}

// scripts/screenshots, from another folder, asks the program for the four
// pictures of a seeded auto-play, each from a new game, and puts them in docs/.
TEST(ScriptsTest, ScreenshotsAsksTheProgramForTheReadmesPictures)
{
    platform::TempFolder folder;
    const fs::path checkout = folder.Path() / "checkout";
    fs::create_directories(checkout / "scripts");
    fs::copy_file(fs::path(CW_SOURCE_DIR) / "scripts" / "screenshots", checkout / "scripts" / "screenshots");
    WriteScript(checkout / "scripts" / "build", "mkdir -p \"$(dirname \"$0\")/../build\"\n");
    // The stand-in writes the PNG named after --screenshot and logs its options.
    WriteScript(checkout / "build" / "crumbleworks",
                "log=\"$(dirname \"$0\")/runs.log\"; echo \"$*\" >> \"$log\"\n"
                "while [[ $# -gt 0 ]]; do [[ $1 == --screenshot ]] && echo png > \"$2\"; shift; done\n");
    const fs::path elsewhere = folder.Path() / "elsewhere";
    fs::create_directories(elsewhere);

    const ProgramResult run = RunShell("cd " + Quoted(elsewhere.string()) + " && " +
                                       Quoted((checkout / "scripts" / "screenshots").string()));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::ifstream logFile(checkout / "build" / "runs.log");
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    for (const char* name : {"level", "win", "map", "settings"})
    {
        SCOPED_TRACE(name);
        const fs::path png = checkout / "docs" / ("screenshot-" + std::string(name) + ".png");
        EXPECT_TRUE(fs::exists(png));
        EXPECT_NE(log.find("--screenshot " + png.string()), std::string::npos) << log;
    }
    // These are sought in the log as a whole: each must appear in some run, without tying a pose
    // to its picture.
    for (const char* option :
         {"--autoplay ", "--seed 1", "--pose level", "--pose win", "--pose map", "--pose settings"})
    {
        EXPECT_NE(log.find(option), std::string::npos) << option << " missing in:\n" << log;
    }
    EXPECT_EQ(log.find(elsewhere.string()), std::string::npos) << "nothing is written where it started";
}

// For files that are only read, so unlike WriteScript it adds no first line, which would shift the
// line numbers checked below, and sets no mode.
void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// scripts/check-layers passes on the real tree and, on a small one with an
// include or a link that runs up a layer, fails naming each by file and line;
// what a layer may use (the engine from the renderer, anything from app/)
// passes.
TEST(ScriptsTest, CheckLayersNamesEveryIncludeAndLinkThatRunsUpALayer)
{
    const fs::path script = fs::path(CW_SOURCE_DIR) / "scripts" / "check-layers";
    // Without an argument the script checks the tree it belongs to; the later run passes the small
    // tree's path instead.
    const ProgramResult real = RunShell(Quoted(script.string()));
    EXPECT_EQ(real.ExitCode, 0) << real.Output;

    platform::TempFolder folder;
    const fs::path tree = folder.Path();
    WriteFile(tree / "src/platform/web/Stub.cpp",
              "#include \"platform/IApp.h\"\n#include \"render/Renderer.h\"\n");
    // The spaces before and after the # are legal to the preprocessor, so the checker must see
    // through them.
    WriteFile(tree / "src/engine/ui/Text.h",
              "#pragma once\n#include <vector>\n  #  include \"game/ui/Coins.h\"\n");
    WriteFile(tree / "src/engine/core/Clock.cpp", "#include \"platform/sdl/SdlClock.h\"\n");
    WriteFile(tree / "src/render/bridge/Scene.cpp",
              "#include \"engine/scene/Scene.h\"\n#include <GLES3/gl3.h>\n");
    WriteFile(tree / "src/game/ui/Hud.cpp",
              "#include \"engine/ui/Text.h\"\n#include \"platform/IClock.h\"\n#include <SDL.h>\n"
              "#include <openssl/evp.h>\n#include \"app/scene/UiKit.h\"\n");
    WriteFile(tree / "src/game/CMakeLists.txt",
              "add_library(cw_game STATIC a.cpp)\n"
              "target_link_libraries(cw_game\n    PUBLIC cw_engine cw_render_bridge)\n");
    // The same two headers are refused in other layers above, so their passing here comes from
    // app/ being the includer.
    WriteFile(tree / "src/app/run/Main.cpp", "#include \"render/Renderer.h\"\n#include <SDL.h>\n");
    WriteFile(tree / "src/app/CMakeLists.txt", "target_link_libraries(cw_app PUBLIC cw_game cw_render)\n");
    const ProgramResult run = RunShell(Quoted(script.string()) + " " + Quoted(tree.string()));
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    for (const char* named :
         {"src/platform/web/Stub.cpp:2: #include \"render/Renderer.h\"",
          "src/engine/ui/Text.h:3: ", "src/engine/core/Clock.cpp:1: #include \"platform/sdl/SdlClock.h\"",
          "src/game/ui/Hud.cpp:3: #include <SDL.h>", "src/game/ui/Hud.cpp:4: #include <openssl/evp.h>",
          "src/game/ui/Hud.cpp:5: #include \"app/scene/UiKit.h\"",
          "src/game/CMakeLists.txt:2: links cw_render_bridge"})
    {
        EXPECT_NE(run.Output.find(named), std::string::npos) << named << " not named in:\n" << run.Output;
    }
    // The closing quote in the Text.h entry matters: that header is itself reported as
    // "src/engine/ui/Text.h:3: ", so the bare path would match a correct refusal. With the quote,
    // only an include of it matches.
    for (const char* allowed : {"engine/scene/Scene.h", "platform/IClock.h", "engine/ui/Text.h\"", "src/app/",
                                "platform/IApp.h", "cw_engine"})
    {
        EXPECT_EQ(run.Output.find(allowed), std::string::npos) << allowed << " was refused:\n" << run.Output;
    }
}

} // namespace
} // namespace app::test
