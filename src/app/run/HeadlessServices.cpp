#include "app/run/HeadlessServices.h"

#include "platform/common/SystemClock.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace app
{

std::unique_ptr<platform::HeadlessPlatform> MakeHeadlessPlatform(const std::string& dataDir)
{
    if (dataDir.empty())
    {
        // A fresh game that nobody plays on: its saves need not leave memory.
        return std::make_unique<platform::HeadlessPlatform>(platform::HeadlessPlatform::DataInMemory{});
    }
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error || !std::filesystem::is_directory(dataDir, error))
    {
        throw std::runtime_error("cannot use the data folder '" + dataDir +
                                 "': " + (error ? error.message() : std::string("not a folder")) +
                                 " (give --data-dir a folder you can write to)");
    }
    auto headless = std::make_unique<platform::HeadlessPlatform>(dataDir);
    // A kept folder is played on across runs: its calendar starts at the
    // real local time, so the time between runs counts as time away.
    headless->Clock().SetTicks(platform::SystemClock().NowTicks());
    return headless;
}

} // namespace app
