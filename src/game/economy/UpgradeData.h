#pragma once
// UpgradeData: the authored upgrade tables of every world (assets/upgrades.json,
// loaded by LoadUpgradeData).
//
// Entry i of a table is level i + 1. A step's Price is what the level after
// it costs, so the Price of a table's last entry is shown but never charged.
// Speed steps also carry the worker speed while that step is current; the
// Workers and Strength tables carry only prices, their value is the level.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

struct UpgradeStep
{
    std::uint64_t Price = 0;
};

struct UpgradeSpeedStep : UpgradeStep
{
    float Speed = 1.0f;
};

struct WorldUpgradeData
{
    std::string WorldName; // matched exactly against the world's Name
    std::vector<UpgradeSpeedStep> SpeedLevels;
    std::vector<UpgradeStep> WorkersLevels;
    std::vector<UpgradeStep> StrengthLevels;
};

class UpgradeData
{
public:
    UpgradeData() = default;
    explicit UpgradeData(std::vector<WorldUpgradeData> worldUpgrades);

    // The table set of the named world (the current one, for the upgrade
    // service): the first entry with that name, remembered while the name
    // stays the same. A world without an entry is refused by the loader; if
    // one slips through, it gets a one-step table set that is at its maximum.
    const WorldUpgradeData& ForWorld(std::string_view worldName);

    // The first entry with that name, or null.
    const WorldUpgradeData* Find(std::string_view worldName) const;

    const std::vector<WorldUpgradeData>& WorldUpgrades() const { return m_WorldUpgrades; }

private:
    int m_CurrentCache = -1; // index into m_WorldUpgrades, -1 for none
    std::vector<WorldUpgradeData> m_WorldUpgrades;
};

} // namespace game
