#pragma once
// Loading and checking the upgrade tables, assets/upgrades.json:
//
//   { "WorldUpgrades": [
//       { "WorldName": "Village",
//         "SpeedLevels":    [ { "Price": 50, "Speed": 1.0 }, ... ],
//         "WorkersLevels":  [ { "Price": 100 }, ... ],
//         "StrengthLevels": [ { "Price": 150 }, ... ] },
//       ... ] }
//
// Every world of the world list needs one entry with its exact name and three
// non-empty tables; a Price is a whole number from 0 up, a Speed a number
// above 0. Every problem found is reported, not just the first, so whoever
// edits the file can fix them in one go.

#include "game/content/ContentError.h"
#include "game/economy/UpgradeData.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

inline constexpr std::string_view UpgradeDataFileName = "upgrades.json";

struct UpgradeDataLoadResult
{
    UpgradeData Data;     // usable only when Errors is empty
    ContentErrors Errors; // File is "upgrades.json", relative to the assets folder
};

// Reads assetsDir/upgrades.json and checks it against the world names.
UpgradeDataLoadResult LoadUpgradeData(const std::filesystem::path& assetsDir,
                                      const std::vector<std::string>& worldNames);

// The same checks on the file's text.
UpgradeDataLoadResult ParseUpgradeData(std::string_view jsonText, const std::vector<std::string>& worldNames);

} // namespace game
