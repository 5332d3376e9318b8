#pragma once
// The program's options. The run's mode is one value, chosen by the options
// that select a mode; one table says which options each mode takes, and
// --help is printed from it. Unknown options, bad values and options that do
// not apply to the chosen mode are errors with a message that names the
// option, so a typo never runs something else.

#include "app/autoplay/AutoPose.h"

#include <optional>
#include <string>
#include <vector>

namespace app
{

inline constexpr double DefaultHeadlessSeconds = 120.0;
// Plain `crumbleworks` with no display plays this long headless instead.
inline constexpr double NoDisplaySeconds = 600.0;
// Longest headless run: about twelve days of game time, far beyond any
// balancing run, and few enough frames to count without overflow.
inline constexpr double MaxHeadlessSeconds = 1.0e6;
inline constexpr int MaxFrames = 60'000'000;

// What the program does, from the lowest priority to the highest: when
// options of several modes are given, the highest chooses, and the others
// must be options that mode takes.
enum class RunMode
{
    Window,       // the game in a window (the default)
    Screenshot,   // --screenshot alone: frame N of the game, rendered offscreen
    Headless,     // --headless: the auto-player plays --frames N (or the default) headless
    Autoplay,     // --autoplay DURATION (or --seconds S): the auto-player plays that long headless
    CheckContent, // --check-content: validate the content and exit
    ImportSave,   // --import-save FILE
    ExportSave,   // --export-save FILE
    Help,         // --help: print the options and exit
};

// The modes in which the auto-player plays without a window; a screenshot,
// when asked for, is then of the run's last frame.
inline bool IsHeadless(RunMode mode)
{
    return mode == RunMode::Headless || mode == RunMode::Autoplay;
}

struct Options
{
    RunMode Mode = RunMode::Window;
    std::string AssetsDir;         // empty: the content that ships next to the program
    std::string DataDir;           // empty: the per-user data folder
    std::string ScreenshotPath;    // empty: no screenshot
    std::string SummaryPath;       // headless: the run's summary as JSON goes to this file
    std::string BalanceReportPath; // headless: coins and wins over game time, an SVG chart
    std::string ExportSavePath;    // ExportSave: the save record, as readable JSON, goes to this file
    std::string ImportSavePath;    // ImportSave: this JSON file, checked whole, becomes the save
    int Frames = 0;                // 0: run until quit (1 to MaxFrames)
    int Width = 540;
    int Height = 960;
    double Seconds = 0; // headless: game seconds to simulate, up to MaxHeadlessSeconds (0: the default)
    unsigned Seed = 0x5EED;
    AutoPose Pose = AutoPose::None; // the screen the auto-player stops on (--pose)
};

struct ParseResult
{
    Options Values;
    std::string Error; // empty when the command line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// A duration such as "90s", "30m", "8h" or plain seconds ("600"), in seconds;
// nothing when it is malformed, not above 0 or longer than MaxHeadlessSeconds.
std::optional<double> ParseDuration(const std::string& text);
std::string HelpText();

} // namespace app
