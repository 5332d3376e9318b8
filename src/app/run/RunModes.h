#pragma once
// The program's modes, one file each. Each returns the process exit code and
// reports failures on stderr with what to do about them.

#include "app/run/CommandLine.h"

#include <ostream>

namespace app
{

// A window with the game, until the window is closed (or --frames N). With
// no display to open it on, the game plays headless for NoDisplaySeconds
// instead, after a line on stderr that says so.
int RunDesktop(const Options& options);
// The scene rendered offscreen after N fixed steps, written to a PNG.
int RunScreenshot(const Options& options);
// The game without a window for --autoplay (or --seconds, --frames) of game
// time, with the auto-player; the summary goes to `out`, problems to
// `errors`, and a progress bar to `progress` when given (a terminal).
int RunHeadless(const Options& options, std::ostream& out, std::ostream& errors,
                std::ostream* progress = nullptr);
// Where a headless run's progress bar goes: stderr when it is a terminal,
// else nowhere (never into a file or a pipe).
std::ostream* TerminalProgress();
// --export-save / --import-save: the save file of the data folder to or from readable JSON.
int RunSaveTransfer(const Options& options, std::ostream& out, std::ostream& errors);

} // namespace app
