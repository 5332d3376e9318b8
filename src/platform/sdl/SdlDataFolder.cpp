/*
 * Settles on one usable data folder: an explicit argument is either used or refused with an
 * exception, and the per-user folder serves only when the argument is empty.
 */
#include "platform/sdl/SdlDataFolder.h"

#include <SDL.h>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform
{

std::filesystem::path SdlDataFolder::Resolve(std::string_view dataDirArgument)
{
    if (!dataDirArgument.empty())
    {
        const std::filesystem::path folder(dataDirArgument);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // is_directory runs only when creation left no error, so a creation error keeps its
        // message for the exception.
        if (error || !std::filesystem::is_directory(folder, error))
        {
            throw std::runtime_error("The data folder '" + folder.string() +
                                     "' given by --data-dir cannot be used" +
                                     (error ? ": " + error.message() : std::string(": not a folder")));
        }
        return folder;
    }
    char* path = SDL_GetPrefPath("Crumbleworks", "crumbleworks");
    if (path == nullptr)
    {
        throw std::runtime_error(std::string("No per-user data folder: ") + SDL_GetError() +
                                 ". Pass --data-dir to choose one.");
    }
    std::filesystem::path folder(path);
    // SDL allocated the string, so it is copied into the path first and then freed with SDL's own
    // function.
    SDL_free(path);
    return folder;
}

} // namespace platform
