#pragma once
// Starts the built program as players and CI start it, and keeps what it printed.

#include "../ShellRun.h"

#include <string>

namespace app::test
{

// `arguments` is a shell fragment: quote paths with single quotes. The
// program starts in `folder` when one is given.
inline ProgramResult RunProgram(const std::string& arguments, const std::string& folder = {})
{
    return RunShell((folder.empty() ? std::string() : "cd '" + folder + "' && ") + "'" + CW_PROGRAM_PATH +
                    "' " + arguments);
}

inline std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

} // namespace app::test
