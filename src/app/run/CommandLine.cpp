/*
 * Parses the program's arguments from one table of options, which also produces the help text and
 * the refusals, so the three agree. ParseCommandLine looks up each argument with FindOption, lets
 * the row's Read function store the value in Options, and raises the mode when the row selects
 * one. Only after all arguments are read does CheckMode compare the options given with the final
 * mode, since a later argument can still change it. Errors travel as strings in which empty means
 * success, and the first one ends the parse.
 */
#include "app/run/CommandLine.h"

#include "engine/core/NumberText.h"
#include "render/PixelSize.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string_view>

namespace app
{

namespace
{
// Succeeds only when the whole text was consumed: for "12abc" the parse stops at the "a", short of
// the end, and the value is refused.
template <class T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::FromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A file name ending in `extension` (lower case; the name's in any case), with something before it.
bool HasExtension(const std::string& path, const std::string& extension)
{
    // Only the last part of the path counts, so a dot in a folder name plays no role:
    // "out/Chart.SVG" passes for ".svg". The standard library treats a leading dot as part of the
    // stem, so a file named just ".svg" has no extension and fails.
    const std::filesystem::path name = std::filesystem::path(path).filename();
    std::string actual = name.extension().string();
    for (char& c : actual)
    {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can hold for non-ASCII bytes.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return actual == extension && !name.stem().empty();
}

// A set of modes, one bit each (Help takes every option and is not in the sets).
using Modes = unsigned;
// Gives each mode a bit of its own, so sets are joined with | and tested with &. The mode's number
// must stay below the bit width of unsigned.
constexpr Modes In(RunMode mode)
{
    return 1u << static_cast<unsigned>(mode);
}
constexpr Modes InWindow = In(RunMode::Window);
constexpr Modes InScreenshot = In(RunMode::Screenshot);
constexpr Modes InHeadlessRuns = In(RunMode::Headless) | In(RunMode::Autoplay);
constexpr Modes InSaveTransfer = In(RunMode::ImportSave) | In(RunMode::ExportSave);
constexpr Modes InGameRuns = InWindow | InScreenshot | InHeadlessRuns;

// Reads an option's value into the options; the error, or empty when the value is good.
using ReadValue = std::string (*)(const std::string& option, const std::string& value, Options& o);

// One option: how it is spelled, the mode it chooses (if any), the modes that
// take it, its refusal in the others and its lines of --help.
struct OptionSpec
{
    std::string_view Name;
    std::string_view Alias; // another spelling, or empty
    std::string_view Value; // the value's name in --help; empty for a flag
    // Empty for an option that only adjusts a run. Two rows may select the same mode, as
    // --autoplay and --seconds do.
    std::optional<RunMode> Selects;
    // An option that selects a mode must list that mode here as well, or CheckMode would refuse
    // the very option that chose it. --help can leave it at 0 because that check is skipped for
    // it.
    Modes Takes;
    Modes TakesWithScreenshot; // modes that take it only alongside --screenshot
    // When a mode without a message of its own does not take it; "{mode}" is
    // the option that chose the mode, as given.
    std::string_view Refusal;
    // Also decides whether the next argument is consumed: a row with a function here takes exactly
    // one value, a row without takes none.
    ReadValue Read; // nullptr for a flag
    // One entry per printed line; HelpText adds the indentation but does not wrap, so long texts
    // have to be split here.
    std::vector<std::string> Help;
};

// A mode's name in --help, and for the modes that take few options the start
// of the message for any other ("... it takes --assets and nothing else").
struct ModeSpec
{
    RunMode Mode;
    std::string_view Name;
    // When this is set it replaces the options' own refusals for the mode. ModeOnlyMessage
    // completes the sentence with the list of options taken, so the text ends in a colon.
    std::string_view Only;
};

// Every mode except Help needs a row, because CheckMode dereferences the search result without
// testing for the end. The order here is the order of the mode list in the help text.
const ModeSpec ModeTable[] = {
    {RunMode::Window, "the window (default)", {}},
    {RunMode::Screenshot, "--screenshot alone", {}},
    {RunMode::Headless, "--headless", {}},
    {RunMode::Autoplay, "--autoplay, --seconds", {}},
    {RunMode::CheckContent, "--check-content", "--check-content only reads the content:"},
    {RunMode::ImportSave, "--import-save", "--import-save only works on the save file:"},
    {RunMode::ExportSave, "--export-save", "--export-save only works on the save file:"},
};

std::string ReadFileName(const std::string& option, const std::string& value, std::string& out)
{
    // Stored before the check, so a refused value may remain in the options; the returned message
    // is what tells the caller not to use them.
    out = value;
    return value.empty() ? option + " needs a file name, not an empty one" : std::string();
}

std::string ReadFolder(const std::string& option, const std::string& value, std::string& out)
{
    out = value;
    return value.empty() ? option + " needs a folder, not an empty name" : std::string();
}

std::string Number(double value)
{
    // Stream formatting drops trailing zeros, where std::to_string would add six decimals to a
    // whole number.
    std::ostringstream text;
    text << value;
    return text.str();
}

const std::vector<OptionSpec>& OptionTable()
{
    // A static can be used inside the lambdas below without a capture. That matters because
    // ReadValue is a plain function pointer, and a lambda that captures does not convert to one.
    // It also has to come before the table, whose help lines use it.
    static const std::string maxHours = std::to_string(static_cast<long long>(MaxHeadlessSeconds / 3600.0));
    // Built on the first call and never changed afterwards, so pointers to its rows, as FindOption
    // returns them, stay valid while the program runs. The order of the rows is the order in the
    // help text and in the lists of options a mode takes.
    static const std::vector<OptionSpec> table = {
        {"--help", "-h", {}, RunMode::Help, 0, 0, {}, nullptr, {"show this text"}},
        {"--autoplay",
         {},
         "DURATION",
         RunMode::Autoplay,
         In(RunMode::Autoplay),
         0,
         {},
         [](const std::string&, const std::string& value, Options& o)
         {
             // ParseDuration checks both the form and the limits, so an empty result covers a
             // malformed text, a zero and a value that is too long alike.
             const std::optional<double> seconds = ParseDuration(value);
             if (!seconds)
             {
                 return "--autoplay needs a duration of game time such as 90s, 30m or 8h (above 0, at most " +
                        maxHours + "h), not '" + value + "'";
             }
             o.Seconds = *seconds;
             return std::string();
         },
         {"play DURATION of game time headless (90s, 30m, 8h; plain",
          "numbers are seconds, at most " + maxHours + "h) as fast as the machine can,",
          "with the auto-player in the player's place; prints a summary"}},
        {"--seconds",
         {},
         "S",
         RunMode::Autoplay,
         In(RunMode::Autoplay),
         0,
         {},
         [](const std::string&, const std::string& value, Options& o)
         {
             // from_chars ignores the locale and takes no hex; what it takes but a run
             // cannot use (inf, nan, 0, negatives, absurd lengths) is refused here.
             if (!ParseNumber(value, o.Seconds) || !std::isfinite(o.Seconds) || !(o.Seconds > 0) ||
                 o.Seconds > MaxHeadlessSeconds)
             {
                 return "--seconds needs a number of seconds above 0 and at most " +
                        std::to_string(static_cast<long long>(MaxHeadlessSeconds)) + ", not '" + value + "'";
             }
             return std::string();
         },
         {"the same as --autoplay S, in seconds"}},
        {"--headless",
         {},
         {},
         RunMode::Headless,
         InHeadlessRuns,
         0,
         {},
         nullptr,
         {"play headless with the auto-player (default " + Number(DefaultHeadlessSeconds) +
              " s, or --frames N);",
          "--autoplay implies it"}},
        {"--summary",
         {},
         "FILE",
         std::nullopt,
         InHeadlessRuns,
         0,
         "--summary applies only to a headless run (--autoplay DURATION or --headless)",
         [](const std::string& option, const std::string& value, Options& o)
         { return ReadFileName(option, value, o.SummaryPath); },
         {"headless: also write the summary to FILE as JSON (game_seconds,",
          "wall_seconds, speedup, levels_won, worlds_open, coins, bonuses,",
          "worlds with opened_at and completed_at)"}},
        {"--balance-report",
         {},
         "FILE.svg",
         std::nullopt,
         InHeadlessRuns,
         0,
         "--balance-report applies only to a headless run (--autoplay DURATION or --headless)",
         [](const std::string&, const std::string& value, Options& o)
         {
             o.BalanceReportPath = value;
             // Judges the name alone; nothing is opened or created while parsing.
             return HasExtension(value, ".svg")
                        ? std::string()
                        : "--balance-report writes an SVG chart: give a file name ending in .svg, not '" +
                              value + "'";
         },
         {"headless: chart coins and level wins over game time, a colour", "per world"}},
        {"--screenshot",
         {},
         "FILE.png",
         RunMode::Screenshot,
         InScreenshot | InHeadlessRuns,
         0,
         {},
         [](const std::string&, const std::string& value, Options& o)
         {
             o.ScreenshotPath = value;
             return HasExtension(value, ".png")
                        ? std::string()
                        : "--screenshot writes a PNG: give a file name ending in .png, not '" + value + "'";
         },
         {"render offscreen (no display needed) and write a PNG: after",
          "--autoplay or --headless the run's last frame, else frame N",
          "of --frames (default 1) from the start"}},
        {"--frames",
         {},
         "N",
         std::nullopt,
         InWindow | InScreenshot | In(RunMode::Headless),
         0,
         "{mode} and --frames both say how long to play: give one",
         [](const std::string&, const std::string& value, Options& o)
         {
             if (!ParseNumber(value, o.Frames) || o.Frames < 1 || o.Frames > MaxFrames)
             {
                 return "--frames needs a whole number from 1 to " + std::to_string(MaxFrames) + ", not '" +
                        value + "'";
             }
             return std::string();
         },
         {"run N frames, then quit (with --screenshot: capture after N frames)"}},
        {"--size",
         {},
         "WxH",
         std::nullopt,
         InWindow | InScreenshot,
         InHeadlessRuns,
         "--size does not apply to {mode} without --screenshot: it draws nothing",
         [](const std::string&, const std::string& value, Options& o)
         {
             const std::optional<glm::ivec2> size = render::ParseSize(value);
             if (!size)
             {
                 return "--size needs WIDTHxHEIGHT in pixels, such as 540x960, not '" + value + "'";
             }
             // Width and height are written only after the whole text has parsed, so a bad size
             // leaves the previous pair in place.
             o.Width = size->x;
             o.Height = size->y;
             return std::string();
         },
         {"window or screenshot size in pixels (default 540x960)"}},
        {"--seed",
         {},
         "N",
         std::nullopt,
         InGameRuns,
         0,
         {},
         [](const std::string&, const std::string& value, Options& o) {
             return ParseNumber(value, o.Seed) ? std::string()
                                               : "--seed needs a whole number, not '" + value + "'";
         },
         {"seed of the random source (simulations and tests)"}},
        {"--data-dir",
         {},
         "DIR",
         std::nullopt,
         InGameRuns | InSaveTransfer,
         0,
         {},
         [](const std::string& option, const std::string& value, Options& o)
         { return ReadFolder(option, value, o.DataDir); },
         {"keep the save file and preferences in DIR (headless: a fresh", "game kept in memory unless given)"}},
        {"--assets",
         {},
         "DIR",
         std::nullopt,
         InGameRuns | In(RunMode::CheckContent),
         0,
         {},
         [](const std::string& option, const std::string& value, Options& o)
         { return ReadFolder(option, value, o.AssetsDir); },
         {"read content from DIR (default: the assets shipped with the program)"}},
        {"--check-content",
         {},
         {},
         RunMode::CheckContent,
         In(RunMode::CheckContent),
         0,
         {},
         nullptr,
         {"validate the content in the assets folder and exit"}},
        {"--export-save",
         {},
         "FILE",
         RunMode::ExportSave,
         In(RunMode::ExportSave),
         0,
         {},
         [](const std::string& option, const std::string& value, Options& o)
         { return ReadFileName(option, value, o.ExportSavePath); },
         {"write the save record to FILE as readable JSON, and exit"}},
        {"--import-save",
         {},
         "FILE",
         RunMode::ImportSave,
         In(RunMode::ImportSave),
         0,
         {},
         [](const std::string& option, const std::string& value, Options& o)
         { return ReadFileName(option, value, o.ImportSavePath); },
         {"check the JSON save record in FILE and make it the save (the old",
          "save becomes the backup), and exit; close the game first"}},
        {"--pose",
         {},
         "NAME",
         std::nullopt,
         InScreenshot | InHeadlessRuns,
         0,
         "--pose applies only to the auto-player's runs (--autoplay DURATION, --headless, --screenshot)",
         [](const std::string&, const std::string& value, Options& o)
         {
             const std::optional<AutoPose> pose = ParseAutoPose(value);
             if (!pose)
             {
                 return "--pose needs one of " + std::string(AutoPoseNames) + ", not '" + value + "'";
             }
             o.Pose = *pose;
             return std::string();
         },
         {"the auto-player stops on a screen for the last frame: " + std::string(AutoPoseNames)}},
    };
    return table;
}

const OptionSpec* FindOption(std::string_view arg)
{
    for (const OptionSpec& option : OptionTable())
    {
        // The test for an empty alias matters: without it an empty argument would equal the empty
        // alias of the first row that has none, and be taken for that option.
        if (arg == option.Name || (!option.Alias.empty() && arg == option.Alias))
        {
            return &option;
        }
    }
    return nullptr;
}

// Options whose values say one thing twice or two things at once: never both.
struct Conflict
{
    std::string_view First;
    std::string_view Second;
    std::string_view Message;
};
const Conflict Conflicts[] = {
    {"--export-save", "--import-save", "--export-save and --import-save are two different runs: pick one"},
    {"--autoplay", "--seconds", "--autoplay and --seconds are two spellings of one option: give one"},
};

// An option as given on the command line: its row and its spelling.
struct GivenOption
{
    // Points into the static table, so copies of this struct can be kept freely.
    const OptionSpec* Spec;
    // Kept apart from the row's name because an alias may have been typed, and messages should
    // quote what the user wrote.
    std::string Spelling;
};

bool WasGiven(const std::vector<GivenOption>& given, std::string_view name)
{
    // Compares the table's name, not the spelling, so an option given by its alias is found too.
    return std::any_of(given.begin(), given.end(),
                       [&](const GivenOption& g) { return g.Spec->Name == name; });
}

std::string ModeOnlyMessage(const ModeSpec& mode)
{
    std::string takes;
    for (const OptionSpec& option : OptionTable())
    {
        // The mode's own option is left out, since the user has already given it. An option that
        // selects no mode compares unequal and stays in. For CheckContent only --assets remains,
        // giving "--check-content only reads the content: it takes --assets and nothing else".
        if ((option.Takes & In(mode.Mode)) != 0 && option.Selects != mode.Mode)
        {
            takes += (takes.empty() ? "" : ", ") + std::string(option.Name);
        }
    }
    return std::string(mode.Only) + " it takes " + takes + " and nothing else";
}

// Empty when every option given applies to the mode, or else which does not.
std::string CheckMode(const Options& o, const std::vector<GivenOption>& given)
{
    // Conflicts come before the check by mode because that check can miss them: --autoplay and
    // --seconds are both taken by the Autoplay mode, so the loop further down would accept the
    // pair.
    for (const Conflict& conflict : Conflicts)
    {
        if (WasGiven(given, conflict.First) && WasGiven(given, conflict.Second))
        {
            return std::string(conflict.Message);
        }
    }
    std::string modeSpelling;
    for (const GivenOption& g : given)
    {
        // With several matching options the last one given supplies the spelling. In Window mode
        // no option selects the mode and the spelling stays empty, which does no harm because the
        // options whose refusal contains "{mode}" are all accepted there.
        if (g.Spec->Selects == o.Mode)
        {
            modeSpelling = g.Spelling;
        }
    }
    const ModeSpec& mode = *std::find_if(std::begin(ModeTable), std::end(ModeTable),
                                         [&](const ModeSpec& m) { return m.Mode == o.Mode; });
    for (const GivenOption& g : given)
    {
        const OptionSpec& option = *g.Spec;
        // The second half covers options that make sense only with a picture: --headless with
        // --size is refused, and adding --screenshot anywhere on the line makes it valid, since
        // the path is looked at after all arguments were read.
        const bool taken = (option.Takes & In(o.Mode)) != 0 ||
                           ((option.TakesWithScreenshot & In(o.Mode)) != 0 && !o.ScreenshotPath.empty());
        if (taken)
        {
            continue;
        }
        // Comes before the option's own refusal, so the restricted modes answer every foreign
        // option with the same sentence.
        if (!mode.Only.empty())
        {
            return ModeOnlyMessage(mode);
        }
        // Never an empty message, which would read as no error.
        std::string message = option.Refusal.empty()
                                  ? std::string(option.Name) + " does not apply to " + std::string(mode.Name)
                                  : std::string(option.Refusal);
        const std::size_t at = message.find("{mode}");
        if (at != std::string::npos)
        {
            // The 6 is the length of "{mode}", and only its first occurrence is replaced. For
            // --seconds 90 --frames 10 the message begins with "--seconds and --frames both say
            // how long to play".
            message.replace(at, 6, modeSpelling);
        }
        // Options are checked in the order they were given, so the first one that does not fit is
        // the one reported.
        return message;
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
    // Only the final character can be a unit, and only in lower case. "30m" becomes 30 times 60,
    // or 1800, and "90" stays 90 seconds. A bare "s" leaves nothing to parse and fails, and
    // "1h30m" fails because "1h30" is not a number.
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
    // The comparison is written as a negation so that a NaN, which compares false with everything,
    // would be refused by it as well.
    if (!ParseNumber(number, value) || !std::isfinite(value) || !(value > 0.0))
    {
        return std::nullopt;
    }
    const double seconds = value * unit;
    // The limit applies after the unit has been multiplied in, and a duration exactly at the limit
    // is accepted.
    if (seconds > MaxHeadlessSeconds)
    {
        return std::nullopt;
    }
    return seconds;
}

std::string HelpText()
{
    constexpr std::size_t column = 25; // where the options' descriptions start
    constexpr std::size_t width = 96;  // the longest line of the modes' lists
    std::ostringstream text;
    text << "Usage: crumbleworks [options]\n"
            "\n"
            "With no options the game opens in a window. Without a display it says so and plays\n"
            "headless instead: the auto-player plays "
         << NoDisplaySeconds / 60.0 << " game-minutes and the summary is printed.\n\n";
    for (const OptionSpec& option : OptionTable())
    {
        std::string head = "  ";
        head += option.Name;
        if (!option.Value.empty())
        {
            head += ' ';
            head += option.Value;
        }
        for (std::size_t line = 0; line < option.Help.size(); ++line)
        {
            // The first help line shares the line with the option only when a blank still fits
            // between them. "--autoplay DURATION" with its indent is 21 characters and does;
            // "--balance-report FILE.svg" is 27, so it stands alone and its help starts on the
            // line below.
            if (line == 0 && head.size() < column)
            {
                text << std::left << std::setw(static_cast<int>(column)) << head << option.Help[line] << "\n";
                continue;
            }
            if (line == 0)
            {
                text << head << "\n";
            }
            text << std::string(column, ' ') << option.Help[line] << "\n";
        }
    }
    text << "\nThe modes, and what each takes besides its own option (a later mode overrides an earlier "
            "one):\n";
    for (const ModeSpec& mode : ModeTable)
    {
        std::vector<std::string> takes;
        for (const OptionSpec& option : OptionTable())
        {
            // Skips every option that selects this mode, so neither --autoplay nor --seconds is
            // listed under the Autoplay mode, whose name in the table already shows both.
            if (option.Selects == mode.Mode)
            {
                continue;
            }
            if ((option.Takes & In(mode.Mode)) != 0)
            {
                takes.emplace_back(option.Name);
            }
            else if ((option.TakesWithScreenshot & In(mode.Mode)) != 0)
            {
                takes.push_back(std::string(option.Name) + " (with --screenshot)");
            }
        }
        std::string line = "  " + std::string(mode.Name);
        // Pads the mode's name to the description column, but leaves at least one blank should a
        // name ever reach past it.
        line.resize(std::max(line.size() + 1, column), ' ');
        // Marks where words begin on the current line; a line no longer than this has no word on
        // it yet.
        std::size_t start = line.size();
        for (std::size_t n = 0; n < takes.size(); ++n)
        {
            // The comma belongs to the word, so it is counted in the width and cannot end up alone
            // on the next line.
            const std::string word = takes[n] + (n + 1 < takes.size() ? "," : "");
            // The first condition keeps a word too long for any line from producing an empty one:
            // it is placed anyway and runs over the width.
            if (line.size() > start && line.size() + 1 + word.size() > width)
            {
                text << line << "\n";
                line.assign(column, ' ');
                start = column;
            }
            line += (line.size() > start ? " " : "") + word;
        }
        // Writes the last line, which the loop leaves pending, or the bare name for a mode that
        // takes nothing.
        text << line << "\n";
    }
    text << "\n"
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
    std::vector<GivenOption> given;
    // The list must not contain the program's own name, because the first entry is looked up as an
    // option like the others.
    for (std::size_t i = 0; i < args.size() && result.Error.empty(); ++i)
    {
        const std::string& arg = args[i];
        const OptionSpec* option = FindOption(arg);
        if (option == nullptr)
        {
            result.Error = "unknown option '" + arg + "' (see --help)";
            break;
        }
        given.push_back({option, arg});
        // The mode only ever rises, so the order of RunMode's enumerators is the precedence and
        // the order of the arguments does not matter. Inserting or moving an enumerator changes
        // which mode wins when several are given.
        if (option->Selects && *option->Selects > o.Mode)
        {
            o.Mode = *option->Selects;
        }
        if (option->Read == nullptr)
        {
            continue;
        }
        if (i + 1 >= args.size())
        {
            result.Error = arg + " needs a value";
            break;
        }
        // Moves the index past the value, so the loop does not look it up as an option.
        const std::string& value = args[++i];
        // The second test catches short spellings such as -h, which the prefix test misses. A
        // value like -5 goes through and is judged by the option's own reader. A file whose name
        // starts with two dashes has to be given with a folder, such as ./--name.
        if (value.rfind("--", 0) == 0 || FindOption(value) != nullptr)
        {
            // Most likely the value was left out: an option is never taken as one.
            result.Error = arg + " needs a value, not the option '" + value + "'";
            break;
        }
        // Repeating an option is allowed and the later value overwrites the earlier: --autoplay
        // 30m --autoplay 1h leaves 3600 seconds. A message returned here ends the loop through its
        // condition.
        result.Error = option->Read(arg, value, o);
    }
    // Help is exempt, so --help can stand beside options that would otherwise conflict. An unknown
    // option or a bad value is still reported, because those errors are set before this point.
    if (result.Error.empty() && o.Mode != RunMode::Help)
    {
        result.Error = CheckMode(o, given);
    }
    return result;
}

} // namespace app
