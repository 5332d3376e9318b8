// scripts/play and scripts/test, started from another folder and through a
// link, as a player's shortcut would: each finds its own checkout. They run
// in a copy of the checkout's scripts beside stand-ins for the build, the
// program and ctest, so the test builds nothing.

#include "ProgramRun.h"

#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace app::test
{
namespace
{

namespace fs = std::filesystem;

void WriteScript(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/usr/bin/env bash\n" << text;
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
    WriteScript(checkout / "scripts" / "build", "mkdir -p \"$(dirname \"$0\")/../build\"\n");
    WriteScript(checkout / "build" / "crumbleworks", "echo \"program $*\"\n");
    WriteScript(folder.Path() / "tools" / "ctest", "echo \"ctest in $PWD\"\n");
    const fs::path links = folder.Path() / "links";
    fs::create_directories(links);
    fs::create_symlink(checkout / "scripts" / "play", links / "play");
    fs::create_symlink(checkout / "scripts" / "test", links / "test");
    const fs::path elsewhere = folder.Path() / "elsewhere";
    fs::create_directories(elsewhere);

    const std::string prefix = "cd " + Quoted(elsewhere.string()) +
                               " && PATH=" + Quoted((folder.Path() / "tools").string()) + ":\"$PATH\" ";
    const ProgramResult play = RunShell(prefix + Quoted((links / "play").string()) + " --headless");
    EXPECT_EQ(play.ExitCode, 0) << play.Output;
    EXPECT_NE(play.Output.find("program --headless"), std::string::npos) << play.Output;

    const ProgramResult test = RunShell(prefix + Quoted((links / "test").string()));
    EXPECT_EQ(test.ExitCode, 0) << test.Output;
    EXPECT_NE(test.Output.find("ctest in " + fs::canonical(checkout / "build").string()), std::string::npos)
        << test.Output;
}

} // namespace
} // namespace app::test
