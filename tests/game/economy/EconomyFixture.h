#pragma once
// A small main scene with the economy's services over a stand-in world list:
// worlds "A", "B", "C"; "A" current and the only open one.

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/economy/WorldsAccess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace economy_test
{

// Tables of n steps: prices 10, 20, ...; speeds 1, 1.5, 2, ...
inline game::WorldUpgradeData Tables(const std::string& world, int speedSteps, int workerSteps,
                                     int strengthSteps)
{
    game::WorldUpgradeData tables{world, {}, {}, {}};
    for (int i = 0; i < speedSteps; ++i)
    {
        game::UpgradeSpeedStep step;
        step.Price = static_cast<std::uint64_t>(10 * (i + 1));
        step.Speed = 1.0f + 0.5f * static_cast<float>(i);
        tables.SpeedLevels.push_back(step);
    }
    for (int i = 0; i < workerSteps; ++i)
    {
        tables.WorkersLevels.push_back(game::UpgradeStep{static_cast<std::uint64_t>(10 * (i + 1))});
    }
    for (int i = 0; i < strengthSteps; ++i)
    {
        tables.StrengthLevels.push_back(game::UpgradeStep{static_cast<std::uint64_t>(10 * (i + 1))});
    }
    return tables;
}

class EconomyFixture : public ::testing::Test
{
protected:
    EconomyFixture()
    {
        Worlds.Names = {"A", "B", "C"};
        game::SetWorldsStandIn(&Worlds);
        m_Scene = &Engine.Scenes().CreateScene("Main");
        Coins = &m_Scene->CreateGameObject("CoinsSystem").AddComponent<game::CoinsSystem>();
        Upgrades = &m_Scene->CreateGameObject("UpgradeSystem").AddComponent<game::UpgradeSystem>();
        Upgrades->SetData(
            game::UpgradeData({Tables("A", 3, 10, 10), Tables("B", 1, 1, 1), Tables("C", 5, 5, 5)}));
    }
    ~EconomyFixture() override { game::SetWorldsStandIn(nullptr); }

    engine::Scene& MainScene() { return *m_Scene; }
    void FinishScene() { Engine.Scenes().FinishBuilding(*m_Scene); }

    void SetCurrentWorld(int index) { Worlds.CurrentIndex = index; }

    // Gives the current world these levels (1-based) by editing its saved record.
    void SetLevels(std::int32_t workers, std::int32_t strength, std::int32_t speed = 1)
    {
        auto record = Upgrades->Serialize();
        const std::string name(game::CurrentWorldName());
        bool found = false;
        for (auto& state : record.WorldUpgrades)
        {
            if (state.WorldName == name)
            {
                state = {name, speed - 1, workers - 1, strength - 1};
                found = true;
            }
        }
        if (!found)
        {
            record.WorldUpgrades.push_back({name, speed - 1, workers - 1, strength - 1});
        }
        Upgrades->Deserialize(record);
    }

    game::WorldsStandIn Worlds;
    engine::Engine Engine;
    game::CoinsSystem* Coins = nullptr;
    game::UpgradeSystem* Upgrades = nullptr;

private:
    engine::Scene* m_Scene = nullptr;
};

} // namespace economy_test
