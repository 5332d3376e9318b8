#pragma once
// The content that ships with the program: the "assets" folder beside the
// executable (an installed game), or one folder up (the build tree, where the
// program sits in build/ next to the checkout's assets/). Found from the
// program's own location, never from the current folder, so the program
// plays the same game wherever it is started from.

#include <filesystem>
#include <optional>
#include <string>

namespace app
{

// The first of the folders above that holds a world list, or nothing with
// `error` saying where it looked.
std::optional<std::filesystem::path> FindShippedAssets(const std::filesystem::path& programFolder,
                                                       std::string& error);

} // namespace app
