/*
 * Makes the headless platform, by default construction when no folder is named and otherwise on a
 * data folder created and checked first, so an unusable path throws before any platform exists.
 */
#include "app/HeadlessServices.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace app
{

std::unique_ptr<platform::HeadlessPlatform> MakeHeadlessPlatform(const std::string& dataDir)
{
    if (dataDir.empty())
    {
        return std::make_unique<platform::HeadlessPlatform>();
    }
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    // A folder that already exists is no error to create_directories, so later runs can reuse it.
    if (error || !std::filesystem::is_directory(dataDir, error))
    {
        throw std::runtime_error("cannot use the data folder '" + dataDir +
                                 "': " + (error ? error.message() : std::string("not a folder")) +
                                 " (give --data-dir a folder you can write to)");
    }
    return std::make_unique<platform::HeadlessPlatform>(dataDir);
}

} // namespace app
