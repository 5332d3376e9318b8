// The built program's --screenshot run, started as players and CI start it.

#include "platform/headless/TempFolder.h"
#include "render/PngReader.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace app::test
{
namespace
{

// Runs the program with `arguments`; returns its exit code (-1 if it did not exit normally).
int RunProgram(const std::string& arguments)
{
    const std::string command = std::string("'") + CW_PROGRAM_PATH + "' " + arguments + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScreenshotCommandTest, WritesAPngOfTheAskedSize)
{
    platform::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "out.png";
    ASSERT_EQ(RunProgram("--screenshot '" + path.string() + "' --frames 3 --size 270x480"), 0);
    const render::Image png = render::ReadPng(path.string());
    EXPECT_EQ(png.Width, 270);
    EXPECT_EQ(png.Height, 480);
    // Not one flat colour: the scene was drawn.
    const render::Image::Rgba corner = png.At(0, 0);
    int differing = 0;
    for (int y = 0; y < png.Height; ++y)
    {
        for (int x = 0; x < png.Width; ++x)
        {
            const render::Image::Rgba p = png.At(x, y);
            differing += p.R != corner.R || p.G != corner.G || p.B != corner.B;
        }
    }
    EXPECT_GT(differing, png.Width * png.Height / 4);
}

TEST(ScreenshotCommandTest, FailsWithAMessageAndNoFileOnBadInput)
{
    platform::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "out.png";
    EXPECT_EQ(RunProgram("--screenshot '" + path.string() + "' --size 0x480"), 2)
        << "a bad size is a usage error";
    EXPECT_FALSE(std::filesystem::exists(path));
    const std::filesystem::path missing = folder.Path() / "no such folder" / "out.png";
    EXPECT_EQ(RunProgram("--screenshot '" + missing.string() + "' --frames 1 --size 27x48"), 1);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

} // namespace
} // namespace app::test
