#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace app
{

namespace
{
template <class T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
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
} // namespace

std::string HelpText()
{
    return "Usage: crumbleworks [options]\n"
           "\n"
           "  --help                 show this text\n"
           "  --headless             play the game without a window, fixed steps, an auto-player\n"
           "                         in place of the player; prints a summary at the end\n"
           "  --seconds S            headless: play S seconds of game time (default 120)\n"
           "  --frames N             run N frames, then quit (with --screenshot: capture after N frames)\n"
           "  --screenshot FILE.png  render offscreen (no display needed) and write a PNG\n"
           "  --size WxH             window or screenshot size in pixels (default 540x960)\n"
           "  --data-dir DIR         keep the save file and preferences in DIR\n"
           "  --assets DIR           read content from DIR (default: assets)\n"
           "  --check-content        validate the content in the assets folder and exit\n"
           "  --showcase             open the showcase scene instead of the game (window, screenshot)\n"
           "  --seed N               seed of the random source (simulations and tests)\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args)
{
    ParseResult result;
    Options& o = result.Values;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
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
        else if (arg == "--assets")
        {
            if (!value(o.AssetsDir))
            {
                break;
            }
        }
        else if (arg == "--data-dir")
        {
            if (!value(o.DataDir))
            {
                break;
            }
        }
        else if (arg == "--screenshot")
        {
            if (!value(o.ScreenshotPath))
            {
                break;
            }
        }
        else if (arg == "--frames")
        {
            if (!value(text))
            {
                break;
            }
            if (!ParseNumber(text, o.Frames) || o.Frames < 1)
            {
                result.Error = "--frames needs a whole number of at least 1, not '" + text + "'";
                break;
            }
        }
        else if (arg == "--seconds")
        {
            if (!value(text))
            {
                break;
            }
            char* end = nullptr;
            o.Seconds = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || o.Seconds < 0)
            {
                result.Error = "--seconds needs a number of seconds, not '" + text + "'";
                break;
            }
        }
        else if (arg == "--size")
        {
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
        else if (arg == "--seed")
        {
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
    return result;
}

} // namespace app
