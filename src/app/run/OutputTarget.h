#pragma once
// The files the run modes write for the player (--export-save, --summary,
// --balance-report, --screenshot) replace only what is a plain file, or
// nothing: never a device, a FIFO, a folder or a symbolic link (which could
// lead anywhere), and never the save file or its backup. Checked before the
// run, so a mistake costs no play. (A missing folder is the run mode's own check.)

#include <filesystem>
#include <string>

namespace app
{

// Empty when `path` may be written, else why not (for a line after the
// option's name). `dataFolder` is where the save lives; empty when the run
// has a folder of its own.
std::string CheckOutputTarget(const std::string& path, const std::filesystem::path& dataFolder);

} // namespace app
