/*
 * Tries a fixed list of places in order and takes the first whose world list is a regular file.
 * Failure comes back as an empty result, with the reason in the caller's string.
 */
#include "app/run/ShippedAssets.h"

#include "game/content/ContentLoader.h"

#include <system_error>

namespace app
{

std::optional<std::filesystem::path> FindShippedAssets(const std::filesystem::path& programFolder,
                                                       std::string& error)
{
    // An empty path joined with "assets" would be relative to the current folder.
    if (programFolder.empty())
    {
        error = "cannot tell where the program is, so cannot find its content: give --assets DIR";
        return std::nullopt;
    }
    const std::filesystem::path candidates[] = {programFolder / "assets",
                                                programFolder.parent_path() / "assets"};
    for (const std::filesystem::path& folder : candidates)
    {
        std::error_code ec;
        // The error_code overload turns a disk error into a plain false, so the next candidate
        // still gets its turn.
        if (std::filesystem::is_regular_file(folder / game::WorldsFileName, ec))
        {
            return folder;
        }
    }
    error = "no content found beside the program (looked for " +
            (candidates[0] / game::WorldsFileName).string() + " and " +
            (candidates[1] / game::WorldsFileName).string() + "): give --assets DIR";
    return std::nullopt;
}

} // namespace app
