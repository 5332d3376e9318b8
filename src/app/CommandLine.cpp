/*
 * Turns the argument list into Options plus an error text, which is empty when the run may go
 * ahead. ParseCommandLine reads the arguments from left to right, checks each value as it comes
 * and stops at the first bad one. What was given is noted in Given along the way, and CheckMode
 * then judges the combination as a whole. HelpText states the same limits from the same constants.
 */
#include "app/CommandLine.h"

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
// The whole text must be the number: for "12x" reading stops at the x, ptr falls short of end and
// the result is false. Do not rely on out after a failure.
template <class T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::FromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first lower-case x, so "540x960" gives 540 and 960, while "540X960" is refused.
// "540x960x2" fails too, because "960x2" is not wholly a number.
bool ParseSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
    {
        return false;
    }
    // With nothing after the x, substr gives an empty text and the height fails to parse. By then
    // width has been written, so the caller must drop both on false.
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= 8192 && height <= 8192;
}

// A file name ending in ".png" (any case), with something before it.
bool IsPngName(const std::string& path)
{
    // Only the last part of the path counts. A bare ".png" is refused, since std::filesystem
    // treats it as a name without an extension.
    const std::filesystem::path name = std::filesystem::path(path).filename();
    std::string extension = name.extension().string();
    for (char& c : extension)
    {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can hold for non-ASCII bytes.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".png" && !name.stem().empty();
}

// What was given, beyond the values, to check that the options fit the mode.
struct Given
{
    // These flags exist because a value alone cannot tell: "--size 540x960" asks for the default
    // size, yet must still be refused with --headless.
    bool Seconds = false;
    bool Frames = false;
    bool Size = false;
    bool DataDir = false;
    bool Seed = false;
    bool Assets = false;
};

// Empty when every option given applies to the mode chosen, or else which does not.
std::string CheckMode(const Options& o, const Given& given)
{
    // An empty path can stand for "not given" because the parser refuses empty names for these
    // options.
    const bool screenshot = !o.ScreenshotPath.empty();
    const bool exporting = !o.ExportSavePath.empty();
    // The modes are tested in a fixed order and each branch returns, so the later ones can take it
    // that no earlier mode was chosen. A new mode has to be placed with that in mind.
    if (exporting || !o.ImportSavePath.empty())
    {
        if (exporting && !o.ImportSavePath.empty())
        {
            return "--export-save and --import-save are two different runs: pick one";
        }
        // given.DataDir is left out of this test on purpose: it says where the save file lives,
        // which these runs need.
        if (o.CheckContent || o.Headless || screenshot || o.Showcase || given.Seconds || given.Frames ||
            given.Size || given.Seed || given.Assets)
        {
            return std::string(exporting ? "--export-save" : "--import-save") +
                   " only works on the save file: it takes --data-dir and nothing else";
        }
        return {};
    }
    if (o.CheckContent)
    {
        // given.Assets is absent here because this run reads the content from that folder.
        if (o.Headless || screenshot || o.Showcase || given.Seconds || given.Frames || given.Size ||
            given.DataDir || given.Seed)
        {
            return "--check-content only reads the content: it takes --assets and nothing else";
        }
        return {};
    }
    if (o.Headless)
    {
        if (screenshot)
        {
            return "--headless and --screenshot are two different runs: pick one";
        }
        if (o.Showcase)
        {
            return "--showcase needs a window or --screenshot; --headless plays the game only";
        }
        if (given.Size)
        {
            return "--size does not apply to --headless, which draws nothing";
        }
        // Each of the two sets the length of the run, so either one alone is accepted.
        if (given.Seconds && given.Frames)
        {
            return "--headless runs for --seconds or for --frames, not both";
        }
        return {};
    }
    // Only window and screenshot runs get this far.
    if (given.Seconds)
    {
        return "--seconds applies only to --headless (use --frames to end other runs)";
    }
    return {};
}
} // namespace

std::string HelpText()
{
    std::ostringstream text;
    // Defaults, limits and pose names come from the constants the parser uses, so the text follows
    // when they change. The cast prints the maximum as plain digits, without a fraction or an
    // exponent.
    text << "Usage: crumbleworks [options]\n"
            "\n"
            "  --help                 show this text\n"
            "  --headless             play the game without a window, fixed steps, an auto-player\n"
            "                         in place of the player; prints a summary at the end\n"
            "  --seconds S            headless: play S seconds of game time (default "
         << DefaultHeadlessSeconds << ", at most " << static_cast<long long>(MaxHeadlessSeconds)
         << ")\n"
            "  --frames N             run N frames, then quit (with --screenshot: capture after N frames)\n"
            "  --screenshot FILE.png  render offscreen (no display needed) and write a PNG\n"
            "  --size WxH             window or screenshot size in pixels (default 540x960)\n"
            "  --data-dir DIR         keep the save file and preferences in DIR\n"
            "  --export-save FILE     write the save record to FILE as readable JSON, and exit\n"
            "  --import-save FILE     check the JSON save record in FILE and make it the save (the old\n"
            "                         save becomes the backup), and exit; close the game first\n"
            "  --assets DIR           read content from DIR (default: the assets shipped with the program)\n"
            "  --check-content        validate the content in the assets folder and exit\n"
            "  --showcase             open the showcase scene instead of the game (window, screenshot)\n"
            "  --seed N               seed of the random source (simulations and tests)\n"
            "  --pose NAME            the auto-player stops on a screen for the last frame: "
         << AutoPoseNames << "\n";
    return text.str();
}

ParseResult ParseCommandLine(const std::vector<std::string>& args)
{
    // Values may be partly filled, even with a number just refused, when Error is set; callers
    // have to look at Error first.
    ParseResult result;
    Options& o = result.Values;
    Given given;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. In "--frames --headless" the second word becomes the text for --frames and
        // fails as a number. arg still refers to the option after the step, which keeps the error
        // messages right.
        auto value = [&](std::string& out)
        {
            if (i + 1 >= args.size())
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
            // Reading goes on after this, so a bad option later in the list still sets Error next
            // to Help.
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
            // The break leaves the argument loop, with Error already set by value().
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
            if (!IsPngName(o.ScreenshotPath))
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
            // An empty optional means the name is not a known pose.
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
            // No range is tested here, unlike for --frames and --seconds.
            if (!ParseNumber(text, o.Seed))
            {
                result.Error = "--seed needs a whole number, not '" + text + "'";
                break;
            }
        }
        else
        {
            // Bare words end up here, and so does "--frames=10", since a value has to be an
            // argument of its own.
            result.Error = "unknown option '" + arg + "' (see --help)";
            break;
        }
    }
    // The combination is checked only after the loop because options may come in any order:
    // "--seconds 5 --headless" is valid although the mode comes second. An earlier error is kept
    // rather than replaced, and a request for help is not held to the rules of a mode.
    if (result.Error.empty() && !o.Help)
    {
        result.Error = CheckMode(o, given);
    }
    return result;
}

} // namespace app
