/*
 * Turns the command line into options, passes them to the caller's run and makes its result the
 * exit status; a parse error returns before the run is called.
 */
#include "app/run/ProgramMain.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace app
{

namespace
{

// An exception's text on one line, so the report is one line of the log.
std::string OneLine(std::string text)
{
    for (char& c : text)
    {
        // Replaces one character with one space, so the length stays: "a\r\nb" becomes "a", two
        // spaces, "b".
        c = (c == '\n' || c == '\r') ? ' ' : c;
    }
    return text;
}

} // namespace

int RunProgram(int argc, char** argv, const std::function<int(const Options&)>& run)
{
    try
    {
        // Skips the program's name in argv[0]. Parsing sits inside the try, so an exception from
        // it is reported too.
        const std::vector<std::string> args(argv + 1, argv + argc);
        const ParseResult parsed = ParseCommandLine(args);
        if (!parsed.Error.empty())
        {
            std::cerr << "crumbleworks: " << parsed.Error << "\n";
            return 2;
        }
        return run(parsed.Values);
    }
    catch (const std::exception& error)
    {
        std::cerr << "crumbleworks: stopped by an unexpected error: " << OneLine(error.what()) << "\n";
    }
    catch (...)
    {
        std::cerr << "crumbleworks: stopped by an unexpected error\n";
    }
    return 1;
}

} // namespace app
