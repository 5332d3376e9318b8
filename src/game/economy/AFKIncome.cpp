#include "game/economy/AFKIncome.h"

#include "engine/core/Engine.h"
#include "engine/routine/Waits.h"
#include "game/core/Platform.h"
#include "game/economy/AFKIncomeUI.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/Money.h"
#include "game/economy/WorldsAccess.h"
#include "platform/common/Ticks.h"

#include <algorithm>
#include <utility>

namespace game
{

std::uint64_t OfflineIncome(std::int32_t workersLevel, std::int32_t strengthLevel, int lastOpenWorldIndex,
                            std::uint64_t seconds)
{
    // The rate is made whole before it is multiplied, so its fraction is lost for every second:
    // levels 3 and 4 give 2.4, kept as 2, and 60 s at world index 1 pay 2 x 60 x 10 = 1200, not
    // 1440.
    const std::uint64_t rate =
        CoinsFromFloat(static_cast<float>(workersLevel) * 0.2f * static_cast<float>(strengthLevel));
    const std::uint64_t scale = CoinsFromFloat(PowerOfTen(lastOpenWorldIndex));
    return SaturatingMultiply(SaturatingMultiply(rate, seconds), scale);
}

std::uint64_t WorldIncomePerSecond(std::int32_t workersStep, std::int32_t strengthStep, int worldPosition)
{
    // Steps count from 0, hence the + 1. Steps 4 and 4 at position 1 give 5 x 0.2 x 5 x 10 = 50;
    // steps 0 and 0 at position 0 give 0.2, which is raised to 5.
    const float rate = static_cast<float>(workersStep + 1) * 0.2f * static_cast<float>(strengthStep + 1) *
                       PowerOfTen(worldPosition);
    return CoinsFromFloat(std::max(static_cast<float>(AFKIncome::MinWorldIncomePerSecond), rate));
}

void AFKIncome::SetUI(AFKIncomeUI* ui)
{
    m_UI = ui;
}

engine::Routine AFKIncome::CheckAFKIncome()
{
    // A level that replaced the one the panel was offered for waits for the
    // same collection.
    co_await engine::WaitUntil([this]
                               { return m_CanContinue || !m_UI || !m_UI->GetGameObject().ActiveSelf(); });
    if (m_LeaveTime == 0)
    {
        co_return; // no save file yet
    }
    if (m_LoginTime <= 0)
    {
        m_LoginTime = LocalNowTicks();
    }
    const std::int64_t login = m_LoginTime;
    const std::int64_t seconds = (login - m_LeaveTime) / platform::TicksPerSecond;
    if (seconds == 0)
    {
        co_return;
    }
    m_LeaveTime = login; // this launch never pays again
    if (seconds < 0)
    {
        co_return; // the device clock went back since the save: nothing is owed
    }

    const std::uint64_t income = AwayIncome(seconds);
    AFKIncomeUI* ui = m_UI.Get();
    if (income == 0 || ui == nullptr)
    {
        co_return;
    }

    m_CanContinue = false;
    ui->Show(
        income, [this] { m_CanContinue = true; }, seconds);
    co_await engine::WaitUntil([this] { return m_CanContinue; });
}

std::uint64_t AFKIncome::AwayIncome(std::int64_t seconds) const
{
    UpgradeSystem* upgrades = UpgradeSystem::Instance();
    if (upgrades == nullptr || seconds <= 0)
    {
        return 0;
    }
    const std::uint64_t away = static_cast<std::uint64_t>(std::min(seconds, MaxOfflineSeconds));
    return OfflineIncome(upgrades->WorkersLevel(), upgrades->StrengthLevel(), LastOpenWorldIndex(), away);
}

void AFKIncome::OnApplicationPause(bool paused)
{
    if (paused)
    {
        m_PausedAt = LocalNowTicks();
        return;
    }
    const std::int64_t pausedAt = std::exchange(m_PausedAt, 0);
    if (pausedAt == 0 || m_LoginTime <= 0)
    {
        return; // not paused, or the launch's own check is still to come and covers it
    }
    const std::int64_t seconds = (LocalNowTicks() - pausedAt) / platform::TicksPerSecond;
    AFKIncomeUI* ui = m_UI.Get();
    if (seconds <= MinPausedSeconds || ui == nullptr || ui->GetGameObject().ActiveSelf())
    {
        return; // a short pause, or the panel is already up (its offer stands)
    }
    const std::uint64_t income = AwayIncome(seconds);
    if (income != 0)
    {
        ui->Show(income, [] {});
    }
}

std::uint64_t AFKIncome::GetIncome(std::string_view worldName) const
{
    const UpgradeSystem* upgrades = UpgradeSystem::Instance();
    if (upgrades == nullptr)
    {
        return 0;
    }
    for (const UpgradeSystem::WorldUpgradeState& record : upgrades->WorldsUpgrade())
    {
        if (record.WorldName == worldName)
        {
            return Calculate(record);
        }
    }
    return 0;
}

std::uint64_t AFKIncome::Calculate(const UpgradeSystem::WorldUpgradeState& record) const
{
    std::int32_t workers = record.Workers;
    std::int32_t strength = record.Strength;
    // A step beyond a shortened table counts as its last step, as everywhere.
    if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
    {
        if (const WorldUpgradeData* tables = upgrades->Data().Find(record.WorldName))
        {
            // The clamp changes local copies; the record keeps its own steps.
            workers = static_cast<std::int32_t>(ClampStep(workers, tables->WorkersLevels.size()));
            strength = static_cast<std::int32_t>(ClampStep(strength, tables->StrengthLevels.size()));
        }
    }
    return WorldIncomePerSecond(workers, strength, WorldIndexByName(record.WorldName));
}

void AFKIncome::Update()
{
    engine::Engine& engine = engine::Engine::Current();
    const double now = engine.GetTime().GameTime();
    if (m_TimeToIncome > now)
    {
        engine.RequestFrameAtGameTime(m_TimeToIncome); // a window asleep on a still screen wakes to pay
        return;
    }
    m_TimeToIncome = now + IncomeIntervalSeconds;
    engine.RequestFrameAtGameTime(m_TimeToIncome);

    const UpgradeSystem* upgrades = UpgradeSystem::Instance();
    CoinsSystem* coins = CoinsSystem::Instance();
    if (upgrades == nullptr || coins == nullptr)
    {
        return;
    }
    const std::string_view current = CurrentWorldName();
    std::uint64_t sum = 0;
    for (const UpgradeSystem::WorldUpgradeState& record : upgrades->WorldsUpgrade())
    {
        if (record.WorldName != current)
        {
            sum = SaturatingAdd(sum, Calculate(record));
        }
    }
    coins->AddCoins(sum);
}

AFKIncome::SaveData AFKIncome::Serialize() const
{
    // A clock set back never moves the leave time back with it: the next
    // launch then pays only for time after the latest moment already counted.
    return SaveData{std::max(LocalNowTicks(), m_LatestLeaveTime)};
}

void AFKIncome::Deserialize(const SaveData& record)
{
    m_LeaveTime = record.LeaveTime;
    m_LatestLeaveTime = record.LeaveTime;
}

} // namespace game
