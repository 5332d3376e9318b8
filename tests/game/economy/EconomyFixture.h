/*
 * Gives economy tests a scene that is ready except for their own objects. The fixture's
 * constructor creates the services and fills them with worlds and price tables, but leaves the
 * scene open; a test class adds its objects through MainScene, then calls FinishScene before it
 * steps frames. The builders create a screen, wire its widgets and return plain pointers to them,
 * which the scene's objects own. Progress is set by feeding records to the services as a loaded
 * save would, and levels go to whichever world is current at that moment.
 */
#pragma once
// A small main scene with the economy's services and the worlds service:
// worlds "A", "B", "C"; "A" current and the only open one. Also builders of
// the economy's screens with all their widgets.

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/AFKIncomeUI.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/CollectX3Button.h"
#include "game/economy/UpgradeSystem.h"
#include "game/economy/WorldsAccess.h"
#include "game/flow/WorldsController.h"
#include "game/ui/CoinsPanel.h"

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
    // Starts with empty lists, so a step count of 0 leaves that list empty.
    game::WorldUpgradeData tables{world, {}, {}, {}};
    for (int i = 0; i < speedSteps; ++i)
    {
        game::UpgradeSpeedStep step;
        step.Price = static_cast<std::uint64_t>(10 * (i + 1));
        // Step 0 has speed 1 and step 2 has speed 2; halves are exact in a float, so tests can
        // compare them directly.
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

// The HUD coin counter with all its widgets; the plus label rests at (120, 40).
struct CoinsPanelWidgets
{
    game::CoinsPanel* Panel = nullptr;
    engine::ui::Text* Text = nullptr;
    engine::ui::Text* Added = nullptr;
    engine::ui::RectTransform* AddedRect = nullptr;
    engine::ui::Button* Button = nullptr;
    engine::ParticleSystem* Burst = nullptr;
};

// Call it before the scene is finished, so that the panel has all its widgets by the time frames
// run.
inline CoinsPanelWidgets BuildCoinsPanel(engine::Scene& scene)
{
    CoinsPanelWidgets w;
    engine::GameObject& hud = scene.CreateGameObject("CoinsPanel");
    hud.AddComponent<engine::ui::RectTransform>();
    w.Button = &hud.AddComponent<engine::ui::Button>();
    w.Text = &hud.CreateChild("Text").AddComponent<engine::ui::Text>();
    engine::GameObject& label = hud.CreateChild("AddedMoney");
    w.AddedRect = &label.AddComponent<engine::ui::RectTransform>();
    w.AddedRect->SetAnchoredPosition({120.0f, 40.0f});
    w.Added = &label.AddComponent<engine::ui::Text>();
    w.Burst = &hud.CreateChild("MoneyCircleFX").AddComponent<engine::ParticleSystem>();
    w.Burst->RateOverTime = 0.0f;
    // The steady rate is zero, which leaves this one default burst as the effect's source of
    // particles.
    w.Burst->Bursts.push_back({});
    w.Panel = &hud.AddComponent<game::CoinsPanel>();
    w.Panel->SetText(w.Text);
    w.Panel->SetAddedMoney(w.Added);
    w.Panel->SetButton(w.Button);
    w.Panel->SetMoneyCircleFX(w.Burst);
    return w;
}

// The offline-income panel (inactive) with its amount text, plain collect
// button and triple-collect button (button and reward text), wired to `coins`.
struct AFKPanelWidgets
{
    game::AFKIncomeUI* Panel = nullptr;
    engine::ui::Text* Money = nullptr;
    engine::ui::Text* Away = nullptr;
    engine::ui::Button* Close = nullptr;
    game::CollectX3Button* X3 = nullptr;
    engine::ui::Button* X3Button = nullptr;
    engine::ui::Text* X3Text = nullptr;
};

// The panel keeps a pointer to `coins`, so build the coin counter first, in a scene that lives as
// long.
inline AFKPanelWidgets BuildAFKPanel(engine::Scene& scene, game::CoinsPanel& coins)
{
    AFKPanelWidgets w;
    engine::GameObject& panel = scene.CreateGameObject("AFKPanel");
    panel.AddComponent<engine::ui::RectTransform>();
    w.Money = &panel.CreateChild("Money").AddComponent<engine::ui::Text>();
    w.Away = &panel.CreateChild("Away").AddComponent<engine::ui::Text>();
    w.Close = &panel.CreateChild("Close").AddComponent<engine::ui::Button>();
    engine::GameObject& x3 = panel.CreateChild("CollectX3");
    w.X3Button = &x3.AddComponent<engine::ui::Button>();
    // No setter hands the button over: the component and its Button sit on the same object.
    w.X3 = &x3.AddComponent<game::CollectX3Button>();
    w.X3Text = &x3.CreateChild("Reward").AddComponent<engine::ui::Text>();
    w.X3->SetRewardText(w.X3Text);
    w.Panel = &panel.AddComponent<game::AFKIncomeUI>();
    w.Panel->SetMoney(w.Money);
    w.Panel->SetAway(w.Away);
    w.Panel->SetClose(w.Close);
    w.Panel->SetCollectX3(w.X3);
    w.Panel->SetCoinsPanel(&coins);
    // Hidden only after the wiring is done, so a test that sees the panel active knows that an
    // offer opened it.
    panel.SetActive(false);
    return w;
}

// Derived fixtures may replace the worlds and tables set here, as long as they do so before they
// finish the scene.
class EconomyFixture : public ::testing::Test
{
protected:
    EconomyFixture()
    {
        m_Scene = &Engine.Scenes().CreateScene("Main");
        Worlds = &m_Scene->CreateGameObject("WorldsController").AddComponent<game::WorldsController>();
        SetWorldNames({"A", "B", "C"});
        Coins = &m_Scene->CreateGameObject("CoinsSystem").AddComponent<game::CoinsSystem>();
        Upgrades = &m_Scene->CreateGameObject("UpgradeSystem").AddComponent<game::UpgradeSystem>();
        // The lengths differ on purpose of the tests: B has a single step per table, and C's 5
        // steps let a saved step 9 run past the end.
        Upgrades->SetData(
            game::UpgradeData({Tables("A", 3, 10, 10), Tables("B", 1, 1, 1), Tables("C", 5, 5, 5)}));
    }

    engine::Scene& MainScene() { return *m_Scene; }
    void FinishScene() { Engine.Scenes().FinishBuilding(*m_Scene); }

    // Replaces the whole list; everything but the name keeps its default value.
    void SetWorldNames(const std::vector<std::string>& names)
    {
        std::vector<game::WorldData> worlds(names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            worlds[i].Name = names[i];
        }
        Worlds->SetWorlds(std::move(worlds));
    }

    // Makes world `index` current as reading a save does: it becomes the last open one too.
    void SetCurrentWorld(int index)
    {
        game::WorldsController::SaveData record;
        // The field takes an index here, not a number of worlds: 24 selects the last of 25.
        record.OpenWorldsCount = index;
        Worlds->Deserialize(record);
    }

    // Opens the next `count` worlds as buying them does; the current world stays.
    void OpenNextWorlds(int count)
    {
        // From the starting state, a count of 2 opens B and C while A stays current; 0 opens
        // nothing.
        for (int i = 0; i < count; ++i)
        {
            Worlds->UnlockNextWorld(true);
        }
    }

    // Gives the current world these levels (1-based) by editing its saved record.
    void SetLevels(std::int32_t workers, std::int32_t strength, std::int32_t speed = 1)
    {
        // Works on a copy of the full record, so the levels of other worlds survive the change.
        auto record = Upgrades->Serialize();
        const std::string name(game::CurrentWorldName());
        bool found = false;
        for (auto& state : record.WorldUpgrades)
        {
            if (state.WorldName == name)
            {
                // Saved steps count from 0: SetLevels(5, 1) stores speed 0, workers 4, strength 0.
                state = {name, speed - 1, workers - 1, strength - 1};
                found = true;
            }
        }
        // A world that has no saved entry yet gets one.
        if (!found)
        {
            record.WorldUpgrades.push_back({name, speed - 1, workers - 1, strength - 1});
        }
        Upgrades->Deserialize(record);
    }

    // Declared in the base class, so it is built before a derived fixture's driver and destroyed
    // after it.
    engine::Engine Engine;
    // The scene's objects own these components; the fixture only points at them.
    game::WorldsController* Worlds = nullptr;
    game::CoinsSystem* Coins = nullptr;
    game::UpgradeSystem* Upgrades = nullptr;

private:
    engine::Scene* m_Scene = nullptr;
};

} // namespace economy_test
