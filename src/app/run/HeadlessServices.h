#pragma once
// The headless platform for the program's runs without a window: a fresh
// temp data folder, or the --data-dir folder (made when missing), which the
// window's runs share: the save file there is read at start and written at
// the end, and the calendar clock starts at the real local time so the time
// between runs pays offline income. Throws
// std::runtime_error with a message for the player when that folder cannot
// be made.

#include "platform/headless/HeadlessPlatform.h"

#include <memory>
#include <string>

namespace app
{

std::unique_ptr<platform::HeadlessPlatform> MakeHeadlessPlatform(const std::string& dataDir);

} // namespace app
