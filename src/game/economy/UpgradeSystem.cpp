#include "game/economy/UpgradeSystem.h"

#include "game/economy/CoinsSystem.h"
#include "game/economy/WorldsAccess.h"

namespace game
{

std::size_t ClampStep(std::int32_t index, std::size_t tableSize)
{
    if (index <= 0 || tableSize == 0)
    {
        return 0;
    }
    const auto step = static_cast<std::size_t>(index);
    return step < tableSize ? step : tableSize - 1;
}

UpgradeSystem::WorldUpgradeState& UpgradeSystem::Current()
{
    const std::string_view name = CurrentWorldName();
    if (m_CurrentCache >= 0 && m_WorldsUpgrade[static_cast<std::size_t>(m_CurrentCache)].WorldName == name)
    {
        return m_WorldsUpgrade[static_cast<std::size_t>(m_CurrentCache)];
    }
    for (std::size_t i = 0; i < m_WorldsUpgrade.size(); ++i)
    {
        if (m_WorldsUpgrade[i].WorldName == name)
        {
            m_CurrentCache = static_cast<int>(i);
            return m_WorldsUpgrade[i];
        }
    }
    m_WorldsUpgrade.push_back(WorldUpgradeState{std::string(name)});
    m_CurrentCache = static_cast<int>(m_WorldsUpgrade.size() - 1);
    return m_WorldsUpgrade.back();
}

const WorldUpgradeData& UpgradeSystem::CurrentTables()
{
    return m_Data.ForWorld(CurrentWorldName());
}

std::size_t UpgradeSystem::TableSize(Kind kind)
{
    const WorldUpgradeData& tables = CurrentTables();
    switch (kind)
    {
    case Kind::Speed:
        return tables.SpeedLevels.size();
    case Kind::Workers:
        return tables.WorkersLevels.size();
    case Kind::Strength:
        return tables.StrengthLevels.size();
    }
    return 0;
}

std::size_t UpgradeSystem::Step(Kind kind)
{
    const WorldUpgradeState& state = Current();
    const std::int32_t index = kind == Kind::Speed     ? state.Speed
                               : kind == Kind::Workers ? state.Workers
                                                       : state.Strength;
    return ClampStep(index, TableSize(kind));
}

std::uint64_t UpgradeSystem::Price(Kind kind)
{
    const std::size_t step = Step(kind);
    const WorldUpgradeData& tables = CurrentTables();
    switch (kind)
    {
    case Kind::Speed:
        return tables.SpeedLevels.empty() ? 0 : tables.SpeedLevels[step].Price;
    case Kind::Workers:
        return tables.WorkersLevels.empty() ? 0 : tables.WorkersLevels[step].Price;
    case Kind::Strength:
        return tables.StrengthLevels.empty() ? 0 : tables.StrengthLevels[step].Price;
    }
    return 0;
}

std::int32_t UpgradeSystem::SpeedLevel()
{
    return static_cast<std::int32_t>(Step(Kind::Speed)) + 1;
}
std::int32_t UpgradeSystem::WorkersLevel()
{
    return static_cast<std::int32_t>(Step(Kind::Workers)) + 1;
}
std::int32_t UpgradeSystem::StrengthLevel()
{
    return static_cast<std::int32_t>(Step(Kind::Strength)) + 1;
}

float UpgradeSystem::Speed()
{
    const std::size_t step = Step(Kind::Speed);
    const WorldUpgradeData& tables = CurrentTables();
    return tables.SpeedLevels.empty() ? 1.0f : tables.SpeedLevels[step].Speed;
}

std::uint64_t UpgradeSystem::SpeedPrice()
{
    return Price(Kind::Speed);
}
std::uint64_t UpgradeSystem::WorkersPrice()
{
    return Price(Kind::Workers);
}
std::uint64_t UpgradeSystem::StrengthPrice()
{
    return Price(Kind::Strength);
}

bool UpgradeSystem::SpeedMax()
{
    return Step(Kind::Speed) + 1 >= TableSize(Kind::Speed);
}
bool UpgradeSystem::WorkersMax()
{
    return Step(Kind::Workers) + 1 >= TableSize(Kind::Workers);
}
bool UpgradeSystem::StrengthMax()
{
    return Step(Kind::Strength) + 1 >= TableSize(Kind::Strength);
}

bool UpgradeSystem::TryUpgrade(Kind kind)
{
    const bool max = kind == Kind::Speed ? SpeedMax() : kind == Kind::Workers ? WorkersMax() : StrengthMax();
    if (max)
    {
        return false;
    }
    CoinsSystem* coins = CoinsSystem::Instance();
    if (coins == nullptr || !coins->TryToSpend(Price(kind)))
    {
        return false;
    }
    // Looked up again: a coin handler may have asked about another world's
    // upgrades meanwhile, which can move the records.
    WorldUpgradeState& state = Current();
    switch (kind)
    {
    case Kind::Speed:
        ++state.Speed;
        SpeedUpgraded.Raise();
        break;
    case Kind::Workers:
        ++state.Workers;
        WorkersUpgraded.Raise();
        break;
    case Kind::Strength:
        ++state.Strength;
        StrengthUpgraded.Raise();
        break;
    }
    return true;
}

bool UpgradeSystem::TryUpgradeSpeed()
{
    return TryUpgrade(Kind::Speed);
}
bool UpgradeSystem::TryUpgradeWorkers()
{
    return TryUpgrade(Kind::Workers);
}
bool UpgradeSystem::TryUpgradeStrength()
{
    return TryUpgrade(Kind::Strength);
}

UpgradeSystem::SaveData UpgradeSystem::Serialize() const
{
    return SaveData{m_WorldsUpgrade};
}

void UpgradeSystem::Deserialize(const SaveData& record)
{
    m_WorldsUpgrade = record.WorldUpgrades;
    m_CurrentCache = -1;
}

} // namespace game
