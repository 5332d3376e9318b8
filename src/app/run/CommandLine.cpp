#include "app/run/CommandLine.h"

#include "engine/core/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace app
{

namespace
{
template <class T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::FromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
    {
        return false;
    }
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= 8192 && height <= 8192;
}

// A file name ending in `extension` (lower case; the name's in any case), with something before it.
bool HasExtension(const std::string& path, const std::string& extension)
{
    const std::filesystem::path name = std::filesystem::path(path).filename();
    std::string actual = name.extension().string();
    for (char& c : actual)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return actual == extension && !name.stem().empty();
}

// What was given, beyond the values, to check that the options fit the mode.
struct Given
{
    bool Seconds = false;  // --seconds
    bool Duration = false; // --autoplay
    bool Frames = false;
    bool Size = false;
    bool DataDir = false;
    bool Seed = false;
    bool Assets = false;
};

// Empty when every option given applies to the mode chosen, or else which does not.
// --autoplay and --seconds have already made the run headless.
std::string CheckMode(const Options& o, const Given& given)
{
    const bool screenshot = !o.ScreenshotPath.empty();
    const bool exporting = !o.ExportSavePath.empty();
    const bool reports = !o.SummaryPath.empty() || !o.BalanceReportPath.empty();
    if (exporting || !o.ImportSavePath.empty())
    {
        if (exporting && !o.ImportSavePath.empty())
        {
            return "--export-save and --import-save are two different runs: pick one";
        }
        if (o.CheckContent || o.Headless || screenshot || o.Showcase || reports || given.Frames ||
            given.Size || given.Seed || given.Assets || o.Pose != AutoPose::None)
        {
            return std::string(exporting ? "--export-save" : "--import-save") +
                   " only works on the save file: it takes --data-dir and nothing else";
        }
        return {};
    }
    if (o.CheckContent)
    {
        if (o.Headless || screenshot || o.Showcase || reports || given.Frames || given.Size ||
            given.DataDir || given.Seed || o.Pose != AutoPose::None)
        {
            return "--check-content only reads the content: it takes --assets and nothing else";
        }
        return {};
    }
    if (given.Seconds && given.Duration)
    {
        return "--autoplay and --seconds are two spellings of one option: give one";
    }
    if (o.Headless)
    {
        const std::string mode = o.AutoPlay ? (given.Seconds ? "--seconds" : "--autoplay") : "--headless";
        if (o.Showcase)
        {
            return "--showcase needs a window or --screenshot; " + mode + " plays the game only";
        }
        if (given.Size && !screenshot)
        {
            return "--size does not apply to " + mode + " without --screenshot: it draws nothing";
        }
        if (o.AutoPlay && given.Frames)
        {
            return mode + " and --frames both say how long to play: give one";
        }
        return {};
    }
    if (!o.SummaryPath.empty())
    {
        return "--summary applies only to a headless run (--autoplay DURATION or --headless)";
    }
    if (!o.BalanceReportPath.empty())
    {
        return "--balance-report applies only to a headless run (--autoplay DURATION or --headless)";
    }
    if (o.Pose != AutoPose::None && !screenshot)
    {
        return "--pose applies only to the auto-player's runs (--autoplay DURATION, --headless, "
               "--screenshot)";
    }
    return {};
}
} // namespace

std::optional<double> ParseDuration(const std::string& text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    double unit = 1.0;
    std::string number = text;
    switch (text.back())
    {
    case 's':
        number.pop_back();
        break;
    case 'm':
        unit = 60.0;
        number.pop_back();
        break;
    case 'h':
        unit = 3600.0;
        number.pop_back();
        break;
    default:
        break;
    }
    double value = 0.0;
    if (!ParseNumber(number, value) || !std::isfinite(value) || !(value > 0.0))
    {
        return std::nullopt;
    }
    const double seconds = value * unit;
    if (seconds > MaxHeadlessSeconds)
    {
        return std::nullopt;
    }
    return seconds;
}

std::string HelpText()
{
    std::ostringstream text;
    text << "Usage: crumbleworks [options]\n"
            "\n"
            "With no options the game opens in a window. Without a display it says so and plays\n"
            "headless instead: the auto-player plays "
         << NoDisplaySeconds / 60.0
         << " game-minutes and the summary is printed.\n"
            "\n"
            "  --help                 show this text\n"
            "  --autoplay DURATION    play DURATION of game time headless (90s, 30m, 8h; plain\n"
            "                         numbers are seconds, at most "
         << static_cast<long long>(MaxHeadlessSeconds / 3600.0)
         << "h) as fast as the machine can,\n"
            "                         with the auto-player in the player's place; prints a summary\n"
            "  --seconds S            the same as --autoplay S, in seconds\n"
            "  --headless             play headless with the auto-player (default "
         << DefaultHeadlessSeconds
         << " s, or --frames N);\n"
            "                         --autoplay implies it\n"
            "  --summary FILE         headless: also write the summary to FILE as JSON (game_seconds,\n"
            "                         wall_seconds, speedup, levels_won, worlds_open, coins, bonuses,\n"
            "                         worlds with opened_at and completed_at)\n"
            "  --balance-report FILE.svg\n"
            "                         headless: chart coins and level wins over game time, a colour\n"
            "                         per world\n"
            "  --screenshot FILE.png  render offscreen (no display needed) and write a PNG: after\n"
            "                         --autoplay or --headless the run's last frame, else frame N\n"
            "                         of --frames (default 1) from the start\n"
            "  --frames N             run N frames, then quit (with --screenshot: capture after N frames)\n"
            "  --size WxH             window or screenshot size in pixels (default 540x960)\n"
            "  --seed N               seed of the random source (simulations and tests)\n"
            "  --data-dir DIR         keep the save file and preferences in DIR (headless: a fresh\n"
            "                         temp folder unless given)\n"
            "  --assets DIR           read content from DIR (default: the assets shipped with the program)\n"
            "  --check-content        validate the content in the assets folder and exit\n"
            "  --showcase             open the showcase scene instead of the game (window, screenshot)\n"
            "  --export-save FILE     write the save record to FILE as readable JSON, and exit\n"
            "  --import-save FILE     check the JSON save record in FILE and make it the save (the old\n"
            "                         save becomes the backup), and exit; close the game first\n"
            "  --pose NAME            the auto-player stops on a screen for the last frame: "
         << AutoPoseNames
         << "\n"
            "\n"
            "A progress bar shows on stderr during headless runs that take over a second, when\n"
            "stderr is a terminal. Ctrl-C ends a headless run early: the game saves, and the\n"
            "summary and files cover what was played. Bad options exit with status 2, failed\n"
            "runs with 1.\n";
    return text.str();
}

ParseResult ParseCommandLine(const std::vector<std::string>& args)
{
    ParseResult result;
    Options& o = result.Values;
    Given given;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        auto value = [&](std::string& out)
        {
            // "--export-save --check-content" is a forgotten value, not a file named so.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
            {
                result.Error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h")
        {
            o.Help = true;
        }
        else if (arg == "--headless")
        {
            o.Headless = true;
        }
        else if (arg == "--check-content")
        {
            o.CheckContent = true;
        }
        else if (arg == "--showcase")
        {
            o.Showcase = true;
        }
        else if (arg == "--export-save" || arg == "--import-save")
        {
            std::string& path = arg == "--export-save" ? o.ExportSavePath : o.ImportSavePath;
            if (!value(path))
            {
                break;
            }
            if (path.empty())
            {
                result.Error = arg + " needs a file name, not an empty one";
                break;
            }
        }
        else if (arg == "--assets")
        {
            given.Assets = true;
            if (!value(o.AssetsDir))
            {
                break;
            }
            if (o.AssetsDir.empty())
            {
                result.Error = "--assets needs a folder, not an empty name";
                break;
            }
        }
        else if (arg == "--data-dir")
        {
            given.DataDir = true;
            if (!value(o.DataDir))
            {
                break;
            }
            if (o.DataDir.empty())
            {
                result.Error = "--data-dir needs a folder, not an empty name";
                break;
            }
        }
        else if (arg == "--screenshot")
        {
            if (!value(o.ScreenshotPath))
            {
                break;
            }
            if (!HasExtension(o.ScreenshotPath, ".png"))
            {
                result.Error = "--screenshot writes a PNG: give a file name ending in .png, not '" +
                               o.ScreenshotPath + "'";
                break;
            }
        }
        else if (arg == "--frames")
        {
            given.Frames = true;
            if (!value(text))
            {
                break;
            }
            if (!ParseNumber(text, o.Frames) || o.Frames < 1 || o.Frames > MaxFrames)
            {
                result.Error = "--frames needs a whole number from 1 to " + std::to_string(MaxFrames) +
                               ", not '" + text + "'";
                break;
            }
        }
        else if (arg == "--seconds")
        {
            given.Seconds = true;
            o.AutoPlay = true;
            if (!value(text))
            {
                break;
            }
            // from_chars ignores the locale and takes no hex; what it takes but a run
            // cannot use (inf, nan, 0, negatives, absurd lengths) is refused here.
            if (!ParseNumber(text, o.Seconds) || !std::isfinite(o.Seconds) || !(o.Seconds > 0) ||
                o.Seconds > MaxHeadlessSeconds)
            {
                std::ostringstream error;
                error << "--seconds needs a number of seconds above 0 and at most "
                      << static_cast<long long>(MaxHeadlessSeconds) << ", not '" << text << "'";
                result.Error = error.str();
                break;
            }
        }
        else if (arg == "--autoplay")
        {
            given.Duration = true;
            o.AutoPlay = true;
            if (!value(text))
            {
                break;
            }
            const std::optional<double> seconds = ParseDuration(text);
            if (!seconds)
            {
                std::ostringstream error;
                error << "--autoplay needs a duration of game time such as 90s, 30m or 8h (above 0, at most "
                      << static_cast<long long>(MaxHeadlessSeconds / 3600.0) << "h), not '" << text << "'";
                result.Error = error.str();
                break;
            }
            o.Seconds = *seconds;
        }
        else if (arg == "--summary")
        {
            if (!value(o.SummaryPath))
            {
                break;
            }
            if (o.SummaryPath.empty())
            {
                result.Error = "--summary needs a file name, not an empty one";
                break;
            }
        }
        else if (arg == "--balance-report")
        {
            if (!value(o.BalanceReportPath))
            {
                break;
            }
            if (!HasExtension(o.BalanceReportPath, ".svg"))
            {
                result.Error =
                    "--balance-report writes an SVG chart: give a file name ending in .svg, not '" +
                    o.BalanceReportPath + "'";
                break;
            }
        }
        else if (arg == "--size")
        {
            given.Size = true;
            if (!value(text))
            {
                break;
            }
            if (!ParseSize(text, o.Width, o.Height))
            {
                result.Error = "--size needs WIDTHxHEIGHT in pixels, such as 540x960, not '" + text + "'";
                break;
            }
        }
        else if (arg == "--pose")
        {
            if (!value(text))
            {
                break;
            }
            const std::optional<AutoPose> pose = ParseAutoPose(text);
            if (!pose)
            {
                result.Error = "--pose needs one of " + std::string(AutoPoseNames) + ", not '" + text + "'";
                break;
            }
            o.Pose = *pose;
        }
        else if (arg == "--seed")
        {
            given.Seed = true;
            if (!value(text))
            {
                break;
            }
            if (!ParseNumber(text, o.Seed))
            {
                result.Error = "--seed needs a whole number, not '" + text + "'";
                break;
            }
        }
        else
        {
            result.Error = "unknown option '" + arg + "' (see --help)";
            break;
        }
    }
    o.Headless =
        o.Headless || o.AutoPlay; // the auto-play runs headless, with or without a screenshot after it
    if (result.Error.empty() && !o.Help)
    {
        result.Error = CheckMode(o, given);
    }
    return result;
}

} // namespace app
