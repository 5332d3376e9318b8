/*
 * Finds a world's tables by scanning the list for its name; ForWorld remembers the index of its
 * last hit, while Find is const and leaves that memory alone.
 */
#include "game/economy/UpgradeData.h"

#include <utility>

namespace game
{

namespace
{

const WorldUpgradeData& MissingWorldTables()
{
    // One step per table makes step 0 also the last, so UpgradeSystem::Max is true (0 + 1 >= 1)
    // and nothing can be bought.
    static const WorldUpgradeData tables{"", {UpgradeSpeedStep{}}, {UpgradeStep{}}, {UpgradeStep{}}};
    return tables;
}

} // namespace

UpgradeData::UpgradeData(std::vector<WorldUpgradeData> worldUpgrades)
    : m_WorldUpgrades(std::move(worldUpgrades))
{
}

const WorldUpgradeData& UpgradeData::ForWorld(std::string_view worldName)
{
    // The remembered index counts only while its entry still has the wanted name, so a change of
    // world falls through to the scan.
    if (m_CurrentCache >= 0 &&
        m_WorldUpgrades[static_cast<std::size_t>(m_CurrentCache)].WorldName == worldName)
    {
        return m_WorldUpgrades[static_cast<std::size_t>(m_CurrentCache)];
    }
    for (std::size_t i = 0; i < m_WorldUpgrades.size(); ++i)
    {
        if (m_WorldUpgrades[i].WorldName == worldName)
        {
            m_CurrentCache = static_cast<int>(i);
            return m_WorldUpgrades[i];
        }
    }
    return MissingWorldTables();
}

const WorldUpgradeData* UpgradeData::Find(std::string_view worldName) const
{
    for (const WorldUpgradeData& world : m_WorldUpgrades)
    {
        if (world.WorldName == worldName)
        {
            return &world;
        }
    }
    return nullptr;
}

} // namespace game
