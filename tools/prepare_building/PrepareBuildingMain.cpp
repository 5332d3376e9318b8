// cw_prepare_building: turns compact building descriptions (see
// game/content/BuildingSource.h) into the template files the game reads.
//
//   cw_prepare_building SOURCE.json OUTPUT.json
//   cw_prepare_building --all SOURCE_DIR OUTPUT_DIR    every *.json in SOURCE_DIR
//
// Each building is placed with the truck's gate, sorted into its taking order
// and given its carrying scales by the same code the game uses.

#include "engine/core/Engine.h"
#include "game/content/BuildingFile.h"
#include "game/content/BuildingSource.h"
#include "game/content/ContentJson.h"
#include "platform/common/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace
{

int Usage()
{
    std::cerr << "usage: cw_prepare_building SOURCE.json OUTPUT.json\n"
                 "       cw_prepare_building --all SOURCE_DIR OUTPUT_DIR\n";
    return 2;
}

bool PrepareOne(const std::filesystem::path& source, const std::filesystem::path& output)
{
    game::ContentErrors errors;
    nlohmann::json json;
    game::BuildingSource building;
    const std::string label = source.filename().string();
    if (game::content::ReadJsonFile(source, label, json, errors))
    {
        game::ParseBuildingSource(json, label, building, errors);
    }
    if (!errors.empty())
    {
        for (const game::ContentError& error : errors)
        {
            std::cerr << error.ToString() << '\n';
        }
        return false;
    }

    engine::Engine engine;
    game::BuildingDescription prepared;
    std::string error;
    if (!game::PrepareBuilding(building, engine, prepared, error))
    {
        std::cerr << label << ": " << error << '\n';
        return false;
    }

    // Written whole to a temp file, closed and checked, then renamed over the
    // template: a failure leaves the old template as it was.
    if (!platform::WriteFileAtomically(output, game::BuildingFileText(prepared)))
    {
        std::cerr << "cannot write " << output.string() << ": " << std::strerror(errno) << '\n';
        return false;
    }
    std::cout << label << ": " << prepared.Pieces.size() << " pieces -> " << output.string() << '\n';
    return true;
}

int Run(const std::vector<std::string>& args)
{
    if (args.size() == 3 && args[0] == "--all")
    {
        const std::filesystem::path sourceDir = args[1];
        const std::filesystem::path outputDir = args[2];
        if (!std::filesystem::is_directory(sourceDir))
        {
            std::cerr << "not a folder: " << sourceDir.string() << '\n';
            return 1;
        }
        std::filesystem::create_directories(outputDir);
        std::vector<std::filesystem::path> sources;
        for (const auto& entry : std::filesystem::directory_iterator(sourceDir))
        {
            if (entry.is_regular_file() && entry.path().extension() == ".json")
            {
                sources.push_back(entry.path());
            }
        }
        std::sort(sources.begin(), sources.end());
        bool ok = true;
        for (const auto& source : sources)
        {
            ok = PrepareOne(source, outputDir / source.filename()) && ok;
        }
        return ok ? 0 : 1;
    }
    if (args.size() == 2 && args[0].rfind("--", 0) != 0)
    {
        return PrepareOne(args[0], args[1]) ? 0 : 1;
    }
    return Usage();
}

} // namespace

int main(int argc, char** argv)
{
    try
    {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    }
    catch (const std::exception& error)
    {
        // Folders that cannot be listed or made, and the like: one line, failure.
        std::cerr << "cw_prepare_building: " << error.what() << '\n';
    }
    return 1;
}
