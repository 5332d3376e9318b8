// The built program's --screenshot run, started as players and CI start it.

#include "../ProgramRun.h"

#include "platform/headless/TempFolder.h"
#include "render/PngReader.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace app::test
{
namespace
{

const std::string Assets = std::string(" --assets '") + CW_ASSETS_DIR + "'";

// Pixels that differ from the top-left corner: a flat picture has none.
int DifferingFromCorner(const render::Image& png)
{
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
    return differing;
}

// Pixels of the first building's red roof, lit or shaded: red well above
// green and blue. Nothing else of the first world's site is that red.
int RoofRedPixels(const render::Image& png)
{
    int count = 0;
    for (int y = 0; y < png.Height; ++y)
    {
        for (int x = 0; x < png.Width; ++x)
        {
            const render::Image::Rgba p = png.At(x, y);
            count += p.R > 80 && p.R > 1.8 * p.G && p.R > 1.8 * p.B;
        }
    }
    return count;
}

TEST(ScreenshotCommandTest, WritesAPngOfTheAskedSize)
{
    platform::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "out.png";
    const ProgramResult run =
        RunProgram("--screenshot " + Quoted(path.string()) + " --frames 3 --size 270x480" + Assets);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const render::Image png = render::ReadPng(path.string());
    EXPECT_EQ(png.Width, 270);
    EXPECT_EQ(png.Height, 480);
}

// Two seconds in: the world scene has loaded, the splash has gone, the
// building has flown in and the crew is out.
TEST(ScreenshotCommandTest, TheGameSceneShowsTheSiteWithTheBuilding)
{
    platform::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "game.png";
    const ProgramResult run =
        RunProgram("--screenshot " + Quoted(path.string()) + " --frames 120 --size 270x480" + Assets);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const render::Image png = render::ReadPng(path.string());
    EXPECT_GT(DifferingFromCorner(png), png.Width * png.Height / 4) << "the scene was drawn";
    EXPECT_GT(RoofRedPixels(png), 800) << "the building stands in view";
}

// The HUD of a fresh game at 540 x 960 (half the 1080 x 1920 layout): the
// three upgrade buttons stand along the bottom, 175 pixels apart, each in its
// affordable green or unaffordable grey.
TEST(ScreenshotCommandTest, TheHudShowsItsThreeUpgradeButtons)
{
    const platform::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "hud.png";
    ASSERT_EQ(RunProgram("--screenshot " + Quoted(path.string()) + " --frames 30" + Assets).ExitCode, 0);
    const render::Image png = render::ReadPng(path.string());
    ASSERT_EQ(png.Width, 540);
    const auto isButton = [](render::Image::Rgba p)
    {
        const bool grey = p.R > 90 && p.R < 150 && std::abs(p.R - p.G) < 12 && p.B >= p.G && p.B - p.R < 25;
        const bool green = p.R < 110 && p.G > 160 && p.G < 210 && p.B < 100; // darker than the grass
        return grey || green;
    };
    for (const int centreX : {95, 270, 445})
    {
        int matching = 0;
        for (int dy = -60; dy <= 60; dy += 10)
        {
            matching +=
                isButton(png.At(centreX - 65, 852 + dy)) ? 1 : 0; // left of the button's icon and texts
        }
        EXPECT_GE(matching, 10) << "no upgrade button at x = " << centreX;
    }
}

// After an auto-play the picture is the run's last frame, and the run's
// summary is printed as for any headless run.
TEST(ScreenshotCommandTest, AfterAnAutoplayItRendersTheLastFrame)
{
    platform::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "after.png";
    const ProgramResult run =
        RunProgram("--autoplay 3m --screenshot " + Quoted(path.string()) + " --size 270x480" + Assets);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("played 180.0"), std::string::npos) << "three minutes and the rendered frame\n"
                                                                  << run.Output;
    EXPECT_NE(run.Output.find("levels passed: "), std::string::npos) << run.Output;
    const render::Image png = render::ReadPng(path.string());
    EXPECT_EQ(png.Width, 270);
    EXPECT_EQ(png.Height, 480);
    EXPECT_GT(DifferingFromCorner(png), png.Width * png.Height / 4) << "the scene was drawn";
}

TEST(ScreenshotCommandTest, FailsWithAMessageAndNoFileOnBadInput)
{
    platform::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "out.png";
    EXPECT_EQ(RunProgram("--screenshot " + Quoted(path.string()) + " --size 0x480").ExitCode, 2)
        << "a bad size is a usage error";
    EXPECT_FALSE(std::filesystem::exists(path));
    const std::filesystem::path missing = folder.Path() / "no such folder" / "out.png";
    EXPECT_EQ(
        RunProgram("--screenshot " + Quoted(missing.string()) + " --frames 1 --size 27x48" + Assets).ExitCode,
        1);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

} // namespace
} // namespace app::test
