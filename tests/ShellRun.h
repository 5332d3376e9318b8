#pragma once
// Runs a command line as a user's shell would and keeps what it printed, for
// the tests that start our programs and tools.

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

} // namespace app::test
