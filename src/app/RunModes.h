#pragma once
// The program's modes, one file each. Each returns the process exit code and
// reports failures on stderr with what to do about them.

#include "app/CommandLine.h"

#include <ostream>

namespace app
{

// A window with the scene, until the window is closed (or --frames N).
int RunDesktop(const Options& options);
// The scene rendered offscreen after N fixed steps, written to a PNG.
int RunScreenshot(const Options& options);
// The game without a window for --seconds of game time, with the auto-player;
// the summary goes to `out`, problems to `errors`.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& errors);
// --export-save / --import-save: the save file of the data folder to or from readable JSON.
int RunSaveTransfer(const Options& options, std::ostream& out, std::ostream& errors);

} // namespace app
