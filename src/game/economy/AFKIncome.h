#pragma once
// AFKIncome: money earned without playing.
//
// - Offline income (CheckAFKIncome, run by the level routine at every level
//   start): at the first check of a launch, pays for the time since the save
//   file was last written, up to 15 minutes, at
//   rate (Workers level x 0.2 x Strength level of the current world, whole)
//   x seconds x 10^(last open world index). The panel offers it; the routine
//   ends once the player has collected. Nothing is offered without a save,
//   for an income of 0, or when the device clock reads earlier than the save.
// - Time in the background (OnApplicationPause): back after more than a
//   minute, the panel offers the income for the time away, with the same
//   formula and cap. Phones pause an app rather than quit it, so a long
//   pause is a launch's absence. Before the launch's own check has run, that
//   check covers the time.
// - Other-world income (frame update, once a second of game time): every
//   visited world other than the current one pays GetIncome(its name).
// - GetIncome(worldName): the per-second income of a visited world, at least
//   5; 0 for a world never visited. The world map shows it.
// - Serialize()/Deserialize(record): { "LeaveTime": ticks of the save, or the
//   loaded leave time when the clock now reads earlier }.

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/SaveJson.h"
#include "game/core/Singleton.h"
#include "game/economy/UpgradeSystem.h"

#include <cstdint>
#include <string_view>

namespace game
{

class AFKIncomeUI;

class AFKIncome : public Singleton<AFKIncome>
{
public:
    struct SaveData
    {
        std::int64_t LeaveTime = 0;
    };

    static constexpr std::int64_t MaxOfflineSeconds = 900;
    // A pause must last longer than this for the return to pay.
    static constexpr std::int64_t MinPausedSeconds = 60;
    static constexpr std::uint64_t MinWorldIncomePerSecond = 5;
    static constexpr double IncomeIntervalSeconds = 1.0;

    // Authored: the offline-income panel.
    void SetUI(AFKIncomeUI* ui);

    // The offline-income routine; await it from the level routine.
    engine::Routine CheckAFKIncome();

    std::uint64_t GetIncome(std::string_view worldName) const;

    SaveData Serialize() const;
    void Deserialize(const SaveData& record);

    // The moment offline income is measured from, in ticks (0: none).
    std::int64_t LeaveTime() const { return m_LeaveTime; }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    std::uint64_t Calculate(const UpgradeSystem::WorldUpgradeState& record) const;
    // The income for `seconds` away at today's levels, capped as at a launch.
    std::uint64_t AwayIncome(std::int64_t seconds) const;

    engine::Ref<AFKIncomeUI> m_UI;
    std::int64_t m_LeaveTime = 0;
    // The latest leave time loaded: a save never records an earlier one.
    std::int64_t m_LatestLeaveTime = 0;
    std::int64_t m_LoginTime = -1;
    std::int64_t m_PausedAt = 0; // ticks when the app went to the background (0: not paused)
    bool m_CanContinue = false;
    double m_TimeToIncome = 0.0;
};

// The offline income for `seconds` away (already capped) at these levels:
// whole(workers x 0.2 x strength) x seconds x whole(10^lastOpenWorldIndex).
std::uint64_t OfflineIncome(std::int32_t workersLevel, std::int32_t strengthLevel, int lastOpenWorldIndex,
                            std::uint64_t seconds);

// The per-second income of a world at these step indices and list position
// (-1 for a world no longer listed): max(5, (workers + 1) x 0.2 x
// (strength + 1) x 10^position), whole.
std::uint64_t WorldIncomePerSecond(std::int32_t workersStep, std::int32_t strengthStep, int worldPosition);

template <class Json>
void to_json(Json& json, const AFKIncome::SaveData& record)
{
    json = Json::object();
    json["LeaveTime"] = record.LeaveTime;
}

template <class Json>
void from_json(const Json& json, AFKIncome::SaveData& record)
{
    record = AFKIncome::SaveData{};
    savejson::ReadInteger(json, "LeaveTime", record.LeaveTime);
    // Before year 1 reads as no leave time; past year 9999 as its end.
    record.LeaveTime = savejson::Clamp<std::int64_t>(record.LeaveTime, 0, savejson::MaxTicks);
}

} // namespace game
