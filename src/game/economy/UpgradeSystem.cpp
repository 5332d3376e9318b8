/*
 * Keeps the speed, workers and strength level of each world and sells the next level for coins.
 * Refresh joins the current world's record in m_WorldsUpgrade with its tables in m_Data and stores
 * steps, prices and offers in m_Resolved, so that queries need not search again. Whatever changes
 * the tables, the records or a level has to call Invalidate, or old prices and levels would still
 * be served. TryUpgrade checks the maximum, takes the coins, raises the level, tells the listeners
 * and asks for a save, in that order.
 */
#include "game/economy/UpgradeSystem.h"

#include "game/economy/CoinsSystem.h"
#include "game/persistence/SaveSystem.h"

#include <utility>

namespace game
{

// Fits a saved index to a table: with 5 steps, 7 becomes 4, 3 stays 3 and -1 becomes 0. Negatives
// are caught before the cast, which would turn them into huge values. An empty table also gives 0,
// so callers must test for emptiness before indexing.
std::size_t ClampStep(std::int32_t index, std::size_t tableSize)
{
    if (index <= 0 || tableSize == 0)
    {
        return 0;
    }
    const auto step = static_cast<std::size_t>(index);
    return step < tableSize ? step : tableSize - 1;
}

void UpgradeSystem::SetData(UpgradeData data)
{
    m_Data = std::move(data);
    Invalidate();
}

// Finds the current world's record, adding one if there is none. The addition can reallocate the
// vector, so a reference from an earlier call may dangle; the cache holds an index, which survives
// that. The name is compared on every call because the current world can change.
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

void UpgradeSystem::Refresh(const WorldKey& world)
{
    Resolved& r = m_Resolved;
    const WorldUpgradeState& state = Current();
    const WorldUpgradeData& tables = m_Data.ForWorld(CurrentWorldName());
    r.World = world;

    // The order speed, workers, strength must match the numeric values of Kind, which the price
    // getters and Max use as indices into these arrays.
    const std::int32_t indices[KindCount] = {state.Speed, state.Workers, state.Strength};
    r.Sizes[0] = tables.SpeedLevels.size();
    r.Sizes[1] = tables.WorkersLevels.size();
    r.Sizes[2] = tables.StrengthLevels.size();
    for (std::size_t kind = 0; kind < KindCount; ++kind)
    {
        // Only the resolved step is clamped; the record keeps its number. A saved 9 with a table
        // of 6 steps resolves to step 5, shown as level 6 and at its maximum.
        r.Steps[kind] = ClampStep(indices[kind], r.Sizes[kind]);
    }
    // An empty table has no entry to index, so its price is 0 and, for speed, the value is 1.
    r.Prices[0] = tables.SpeedLevels.empty() ? 0 : tables.SpeedLevels[r.Steps[0]].Price;
    r.Prices[1] = tables.WorkersLevels.empty() ? 0 : tables.WorkersLevels[r.Steps[1]].Price;
    r.Prices[2] = tables.StrengthLevels.empty() ? 0 : tables.StrengthLevels[r.Steps[2]].Price;
    r.Speed = tables.SpeedLevels.empty() ? 1.0f : tables.SpeedLevels[r.Steps[0]].Speed;
    for (std::size_t kind = 0; kind < KindCount; ++kind)
    {
        // Adding 1 to the step avoids subtracting from an unsigned size, which would wrap for an
        // empty table. With size 0 the test 1 >= 0 holds, so an empty table counts as maxed and
        // nothing is sold from it.
        r.Offers[kind] = Offer{static_cast<std::int32_t>(r.Steps[kind]) + 1, r.Prices[kind],
                               r.Steps[kind] + 1 >= r.Sizes[kind]};
    }
    r.Valid = true;
}

bool UpgradeSystem::Max(Kind kind)
{
    const Resolved& r = Resolve();
    const auto k = static_cast<std::size_t>(kind);
    return r.Steps[k] + 1 >= r.Sizes[k];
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

std::uint64_t UpgradeSystem::SpeedPrice()
{
    return Resolve().Prices[static_cast<std::size_t>(Kind::Speed)];
}
std::uint64_t UpgradeSystem::WorkersPrice()
{
    return Resolve().Prices[static_cast<std::size_t>(Kind::Workers)];
}
std::uint64_t UpgradeSystem::StrengthPrice()
{
    return Resolve().Prices[static_cast<std::size_t>(Kind::Strength)];
}

bool UpgradeSystem::SpeedMax()
{
    return Max(Kind::Speed);
}
bool UpgradeSystem::WorkersMax()
{
    return Max(Kind::Workers);
}
bool UpgradeSystem::StrengthMax()
{
    return Max(Kind::Strength);
}

bool UpgradeSystem::TryUpgrade(Kind kind)
{
    // Comes before the payment, because the last entry has a price too and it must not be charged.
    if (Max(kind))
    {
        return false;
    }
    CoinsSystem* coins = CoinsSystem::Instance();
    // Handlers of the coin change run inside TryToSpend, while the level is still the old one. The
    // price is passed by value, so nothing they do alters the sum being paid.
    if (coins == nullptr || !coins->TryToSpend(Resolve().Prices[static_cast<std::size_t>(kind)]))
    {
        return false;
    }
    // Looked up again: a coin handler may have asked about another world's
    // upgrades meanwhile, which can move the records.
    WorldUpgradeState& state = Current();
    // The handlers below already read the new level.
    Invalidate();
    // Each case raises the level before its event and leaves state alone afterwards, since a
    // handler that reaches Current may add a record and move the vector.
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
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->RequestSave(); // a purchase reaches the file within moments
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

// The cached index belongs to the replaced list and could lie past the end of a shorter one, so it
// is dropped along with the resolved values.
void UpgradeSystem::Deserialize(const SaveData& record)
{
    m_WorldsUpgrade = record.WorldUpgrades;
    m_CurrentCache = -1;
    Invalidate();
}

} // namespace game
