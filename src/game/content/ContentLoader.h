#pragma once
// The game's authored content, read and checked at start-up from the assets
// folder:
//
//   worlds.json            the world list, in opening order:
//     { "Worlds": [ { "Name": "Village", "Icon": "WorldVillage", "LevelsCount": 10,
//                     "OpenCost": 0, "Levels": ["Hut", "Tower"] }, ... ] }
//   buildings/<Name>.json  one building template per name used in Levels
//                          (format in BuildingDescription.h)
//   scenes/<World>.json    one scene per world, named exactly as the world
//   upgrades.json          the upgrade tables (UpgradeDataLoader.h)
//
// Rules: at least one world; names unique; a world or building name is a plain
// file name (platform/FileName.h: no path separator, no "..", at most 200
// characters), so content can never make the game read outside its assets
// folder; every world has a scene, a non-empty Levels list and LevelsCount
// >= 1; every building it names exists and is valid; every number fits its
// field. Every scene and every template is built once into a throwaway scene
// (TrialScene.h), so the fields only their components read are checked too,
// and a game that starts on checked content never fails to load a world.
// Every problem found is reported, each naming the file, the entry and what
// is wrong.
//
// Loading runs a list of steps (ContentSteps()); a new kind of content file is
// one more step that reads its file into Content and reports its problems.

#include "game/content/BuildingDescription.h"
#include "game/content/ContentError.h"
#include "game/economy/UpgradeData.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace game
{

inline constexpr const char* WorldsFileName = "worlds.json";
inline constexpr const char* BuildingsFolderName = "buildings";
inline constexpr const char* ScenesFolderName = "scenes";

struct WorldDescription
{
    std::string Name;
    std::string Icon; // a sprite name
    std::int32_t LevelsCount = 0;
    std::uint64_t OpenCost = 0;
    std::vector<std::string> Levels; // building names
};

struct Content
{
    std::filesystem::path AssetsDir;
    std::vector<WorldDescription> Worlds;
    std::map<std::string, BuildingDescription, std::less<>> Buildings;
    UpgradeData Upgrades;

    std::vector<std::string> WorldNames() const;
};

struct ContentLoadResult
{
    Content Data;         // usable only when Errors is empty
    ContentErrors Errors; // files relative to the assets folder
    bool Ok() const { return Errors.empty(); }
};

// One step of loading: reads what it owns into `content` (AssetsDir is set)
// and appends its problems. Steps run in list order; later steps see what
// earlier ones read (the upgrade tables need the world names).
using ContentStep = std::function<void(Content& content, ContentErrors& errors)>;
const std::vector<ContentStep>& ContentSteps();

ContentLoadResult LoadContent(const std::filesystem::path& assetsDir);

// The check of `crumbleworks --check-content`: prints a one-line summary and
// returns 0, or prints every error (one a line) and a count, and returns 1.
int CheckContent(const std::filesystem::path& assetsDir, std::ostream& out);

} // namespace game
