#pragma once
// The program's options. Unknown options and bad values are errors with a
// message that names the option, so a typo never runs something else.

#include <optional>
#include <string>
#include <vector>

namespace app
{

inline constexpr double DefaultHeadlessSeconds = 120.0;

struct Options
{
    bool Help = false;
    bool Headless = false;
    bool CheckContent = false;
    bool Showcase = false; // the showcase scene instead of the game (window, screenshot)
    std::string AssetsDir = "assets";
    std::string DataDir;        // empty: the per-user data folder
    std::string ScreenshotPath; // empty: no screenshot
    int Frames = 0;             // 0: run until quit
    int Width = 540;
    int Height = 960;
    double Seconds = 0; // headless: game seconds to simulate (0: DefaultHeadlessSeconds)
    unsigned Seed = 0x5EED;
};

struct ParseResult
{
    Options Values;
    std::string Error; // empty when the command line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

} // namespace app
