#pragma once
// UpgradeSystem: the service that keeps the three upgrades (Speed, Workers,
// Strength) of every visited world and sells the next level.
//
// - Everything is answered for the current world. Its record is made (all
//   steps 0, level 1/1/1) the first time anything asks while it is current,
//   and kept, in visiting order, for the save file and other-world income.
// - Levels are step index + 1; Workers and Strength are their levels; Speed
//   and the prices come from the world's tables; ...Max is true at the last
//   step. A saved step beyond the end of a shortened table counts as the last
//   step, so every answer stays defined.
// - TryUpgrade...(): refused at the maximum or when the coins do not cover the
//   price; otherwise pays (CoinsCountChanged first), raises the step, then
//   raises the matching ...Upgraded event. Does not write the save file.
// - Serialize()/Deserialize(record): { "WorldUpgrades": [ {WorldName, Speed,
//   Workers, Strength}, ... ] }.
// - The getters run every frame for every worker, so the current world's
//   record, tables and clamped steps are resolved once and kept until the
//   world changes, the tables are set, the records are read or a level is
//   bought.

#include "engine/event/Event.h"
#include "game/core/SaveJson.h"
#include "game/core/Singleton.h"
#include "game/economy/UpgradeData.h"
#include "game/economy/WorldsAccess.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace game
{

class UpgradeSystem : public Singleton<UpgradeSystem>
{
public:
    struct WorldUpgradeState
    {
        std::string WorldName;
        std::int32_t Speed = 0; // step indices, from 0
        std::int32_t Workers = 0;
        std::int32_t Strength = 0;

        friend bool operator==(const WorldUpgradeState&, const WorldUpgradeState&) = default;
    };

    struct SaveData
    {
        std::vector<WorldUpgradeState> WorldUpgrades;
    };

    engine::Event<> SpeedUpgraded;
    engine::Event<> WorkersUpgraded;
    engine::Event<> StrengthUpgraded;

    // The authored tables (set when the main scene is assembled).
    void SetData(UpgradeData data);
    const UpgradeData& Data() const { return m_Data; }

    // Every visited world's record, in the order of their first visit.
    const std::vector<WorldUpgradeState>& WorldsUpgrade() const { return m_WorldsUpgrade; }

    std::int32_t SpeedLevel();
    std::int32_t WorkersLevel();
    std::int32_t StrengthLevel();

    // The three upgrades at once, Speed, Workers, Strength in that order,
    // for callers that weigh them all every frame: one look-up of the world.
    struct Offer
    {
        std::int32_t Level = 1;
        std::uint64_t Price = 0;
        bool Max = false;
    };
    const std::array<Offer, 3>& Offers() { return Resolve().Offers; }

    float Speed() { return Resolve().Speed; }
    std::int32_t Workers() { return WorkersLevel(); }
    std::int32_t Strength() { return StrengthLevel(); }

    std::uint64_t SpeedPrice();
    std::uint64_t WorkersPrice();
    std::uint64_t StrengthPrice();

    bool SpeedMax();
    bool WorkersMax();
    bool StrengthMax();

    bool TryUpgradeSpeed();
    bool TryUpgradeWorkers();
    bool TryUpgradeStrength();

    SaveData Serialize() const;
    void Deserialize(const SaveData& record);

private:
    enum class Kind
    {
        Speed,
        Workers,
        Strength
    };
    static constexpr std::size_t KindCount = 3;

    // What the getters answer for the current world, worked out once.
    struct Resolved
    {
        WorldKey World;
        bool Valid = false;
        std::size_t Steps[KindCount] = {}; // clamped step indices
        std::size_t Sizes[KindCount] = {}; // table lengths
        std::uint64_t Prices[KindCount] = {};
        float Speed = 1.0f;
        std::array<Offer, KindCount> Offers;
    };

    // The current world's answers, refreshed when the world changed.
    [[gnu::always_inline]] const Resolved& Resolve()
    {
        const WorldKey world = CurrentWorldKey();
        if (!m_Resolved.Valid || !(m_Resolved.World == world))
        {
            Refresh(world);
        }
        return m_Resolved;
    }
    void Refresh(const WorldKey& world);
    void Invalidate() { m_Resolved.Valid = false; }

    // The current world's record, made on first question.
    WorldUpgradeState& Current();
    std::size_t Step(Kind kind) { return Resolve().Steps[static_cast<std::size_t>(kind)]; }
    bool Max(Kind kind);
    bool TryUpgrade(Kind kind);

    int m_CurrentCache = -1; // index into m_WorldsUpgrade, -1 for none
    std::vector<WorldUpgradeState> m_WorldsUpgrade;
    UpgradeData m_Data;
    Resolved m_Resolved;
};

// The last valid step of a table of tableSize entries for a saved index
// (negative reads as 0, beyond the end as the last step).
std::size_t ClampStep(std::int32_t index, std::size_t tableSize);

template <class Json>
void to_json(Json& json, const UpgradeSystem::WorldUpgradeState& state)
{
    json = Json::object();
    json["WorldName"] = state.WorldName;
    json["Speed"] = state.Speed;
    json["Workers"] = state.Workers;
    json["Strength"] = state.Strength;
}

// Strict (SaveJson.h). A step index beyond a table is kept (it counts as the
// table's last step); a negative one reads as step 0, as ClampStep does.
template <class Json>
void from_json(const Json& json, UpgradeSystem::WorldUpgradeState& state)
{
    state = UpgradeSystem::WorldUpgradeState{};
    savejson::ReadText(json, "WorldName", state.WorldName);
    savejson::ReadInteger(json, "Speed", state.Speed);
    savejson::ReadInteger(json, "Workers", state.Workers);
    savejson::ReadInteger(json, "Strength", state.Strength);
    for (std::int32_t* step : {&state.Speed, &state.Workers, &state.Strength})
    {
        *step = savejson::Clamp(*step, 0, savejson::MaxCount);
    }
}

template <class Json>
void to_json(Json& json, const UpgradeSystem::SaveData& record)
{
    json = Json::object();
    json["WorldUpgrades"] = Json::array();
    for (const auto& state : record.WorldUpgrades)
    {
        json["WorldUpgrades"].push_back(Json(state));
    }
}

template <class Json>
void from_json(const Json& json, UpgradeSystem::SaveData& record)
{
    record = UpgradeSystem::SaveData{};
    savejson::ReadArray(json, "WorldUpgrades", record.WorldUpgrades);
}

} // namespace game
