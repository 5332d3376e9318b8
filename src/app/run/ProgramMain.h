#pragma once
// RunProgram: the frame the programs' main() share around their run. Parses
// the command line (a bad one: its message and exit status 2), hands the
// options to the run, and reports whatever escapes it in one line of the
// error stream (exit status 1), never as a crash.

#include "app/run/CommandLine.h"

#include <functional>

namespace app
{

int RunProgram(int argc, char** argv, const std::function<int(const Options&)>& run);

} // namespace app
