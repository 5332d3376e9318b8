#pragma once

#include <filesystem>
#include <string_view>

namespace platform
{

// Where the save file and the preferences live on desktop.
class SdlDataFolder
{
public:
    // The folder named by the --data-dir argument when given (created when
    // missing), else the per-user folder SDL_GetPrefPath gives for the game.
    // Throws std::runtime_error naming the folder when it cannot be made.
    static std::filesystem::path Resolve(std::string_view dataDirArgument);
};

} // namespace platform
