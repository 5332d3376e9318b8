#pragma once
// Starts the built program as players and CI start it, and keeps what it printed.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace app::test
{

struct ProgramResult
{
    int ExitCode = -1;  // -1: did not exit normally
    std::string Output; // stdout and stderr together
};

// Runs a shell command line and keeps what it printed.
inline ProgramResult RunShell(const std::string& command)
{
    ProgramResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
    {
        return result;
    }
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    {
        result.Output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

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
