#pragma once
// A small main scene for the crew, with the real services: coins, upgrades,
// the world list, the level service with a building of real pieces, the
// foreman with truck, gate, spawn point and particle effects, and a worker
// template, and the double-speed and double-profit panels (hidden until a
// test sets their BonusActive).
//
// A test adds pieces and sets levels first, then either
// - PlayLevel(): the game controller plays the level as the game does (the
//   building flies in, the foreman sets up the crew, LevelStarted), or
// - StandBuilding(): only the level service sets the building up, and the
//   test makes its own workers with MakeWorker.
// Every worker's deliveries are recorded.

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoading.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/bonuses/DoubleProfitBonusController.h"
#include "game/bonuses/DoubleSpeedBonusController.h"
#include "game/crew/Prorab.h"
#include "game/crew/WorkerTemplate.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/Piece.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/WorldsController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crewtest
{

// A bonus panel as the HUD holds one: a rectangle with a button and the panel.
template <class Panel>
Panel& AddBonusPanel(engine::Scene& scene, const char* name)
{
    engine::GameObject& object = scene.CreateGameObject(name);
    object.AddComponent<engine::ui::RectTransform>();
    object.AddComponent<engine::ui::Button>();
    return object.AddComponent<Panel>();
}

inline const glm::vec3 TruckPosition{0.0f, 0.0f, -6.0f};
inline const glm::vec3 GatePosition{0.0f, 0.0f, -4.0f};
inline const glm::vec3 SpawnPosition{-3.0f, 0.0f, -3.0f};
inline const std::vector<std::string> WorldNames{"W0", "W1", "W2"};

// Speed 2, 3, 4 per level; five Workers levels; four Strength levels; every price 10.
inline game::WorldUpgradeData Tables(std::string name)
{
    game::WorldUpgradeData data;
    data.WorldName = std::move(name);
    for (float speed : {2.0f, 3.0f, 4.0f})
    {
        game::UpgradeSpeedStep step;
        step.Price = 10;
        step.Speed = speed;
        data.SpeedLevels.push_back(step);
    }
    data.WorkersLevels.assign(5, game::UpgradeStep{10});
    data.StrengthLevels.assign(4, game::UpgradeStep{10});
    return data;
}

// An effect that only shows what it is told to: no emission of its own.
inline engine::ParticleSystem& AddEffect(engine::Scene& scene, const char* name)
{
    auto& effect = scene.CreateGameObject(name).AddComponent<engine::ParticleSystem>();
    effect.RateOverTime = 0.0f;
    effect.StartLifetime = 2.0f;
    effect.UnscaledTime = true;
    effect.MaxParticles = 500;
    return effect;
}

class CrewWorld : public ::testing::Test
{
protected:
    CrewWorld()
    {
        Engine.SceneLoads().SetWaitForBackgroundWork(true);

        BuildingTemplate = &Engine.Scenes()
                                .TemplateScene()
                                .CreateGameObject("Building")
                                .AddComponent<game::DestroyedObject>();

        auto& scene = Engine.Scenes().CreateScene("Main");
        Main = &scene;
        Coins = &scene.CreateGameObject("Coins").AddComponent<game::CoinsSystem>();
        Upgrades = &scene.CreateGameObject("Upgrades").AddComponent<game::UpgradeSystem>();
        Upgrades->SetData(game::UpgradeData({Tables("W0"), Tables("W1"), Tables("W2")}));
        Worlds = &scene.CreateGameObject("Worlds").AddComponent<game::WorldsController>();
        std::vector<game::WorldData> worlds;
        for (const std::string& name : WorldNames)
        {
            worlds.push_back({name, "", 10, 0, {BuildingTemplate}});
        }
        Worlds->SetWorlds(std::move(worlds));
        Levels = &scene.CreateGameObject("Levels").AddComponent<game::LevelsSystem>();
        SpeedPanel = &AddBonusPanel<game::DoubleSpeedBonusController>(scene, "DoubleSpeed");
        ProfitPanel = &AddBonusPanel<game::DoubleProfitBonusController>(scene, "DoubleProfit");

        engine::GameObject& truck = scene.CreateGameObject("Truck");
        truck.GetTransform().SetPosition(TruckPosition);
        engine::GameObject& gate = scene.CreateGameObject("Gate");
        gate.GetTransform().SetPosition(GatePosition);
        engine::GameObject& spawn = scene.CreateGameObject("Spawn");
        spawn.GetTransform().SetPosition(SpawnPosition);
        MoneyFX = &AddEffect(scene, "MoneyFX");
        SpawnFX = &AddEffect(scene, "SpawnFX");
        SpawnFX->Bursts = {{0.0f, 12}};

        Foreman = &scene.CreateGameObject("Prorab").AddComponent<game::Prorab>();
        Foreman->SetTruck(&truck);
        Foreman->SetGate(&gate);
        Foreman->SetSpawnPosition(&spawn);
        Foreman->SetMoneyGatheringFX(MoneyFX);
        Foreman->SetSpawnFX(SpawnFX);
        Foreman->DemontajnikSpawned.Subscribe([this] { Watch(*Foreman->Guys().back().Get()); });

        Template = &game::BuildWorkerTemplate(Engine.Scenes().TemplateScene());
        Template->GetTransform().SetPosition({5.0f, 0.0f, -8.0f});
        Foreman->SetPrefabs({Template});
    }

    // ---- Before the level: the building's pieces, the world and the upgrade levels.

    // A piece of the building (a unit box); the last one added is handed out first.
    void AddPiece(glm::vec3 position, float scaleInHands = 0.8f)
    {
        engine::GameObject& building = BuildingTemplate->GetGameObject();
        engine::GameObject& object =
            building.CreateChild("Piece" + std::to_string(building.GetTransform().ChildCount()));
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::MeshRenderer>();
        auto& piece = object.AddComponent<game::Piece>();
        piece.ScaleInHands = scaleInHands;
        std::vector<engine::Ref<game::Piece>> pieces = BuildingTemplate->Pieces();
        pieces.emplace_back(piece);
        BuildingTemplate->SetPieces(std::move(pieces));
    }

    // A row of pieces well away from the gate.
    void AddPieces(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            AddPiece({2.0f + 0.5f * static_cast<float>(i % 6), 0.25f * static_cast<float>(i / 6), 2.0f});
        }
    }

    // The world being played (as a save would open it).
    void SetWorld(int index)
    {
        game::WorldsController::SaveData record;
        record.OpenWorldsCount = index;
        Worlds->Deserialize(record);
    }

    // Upgrade levels as loaded from a save: no purchase, no upgrade event.
    void SetLevels(int speed, int workers, int strength)
    {
        game::UpgradeSystem::SaveData record;
        record.WorldUpgrades.push_back({WorldNames[static_cast<std::size_t>(Worlds->CurrentWorldIndex())],
                                        speed - 1, workers - 1, strength - 1});
        Upgrades->Deserialize(record);
    }

    // One purchase during play (it raises its upgrade event).
    void Buy(bool (game::UpgradeSystem::*upgrade)())
    {
        Coins->SetCoins(10);
        ASSERT_TRUE((Upgrades->*upgrade)());
    }

    // ---- Starting the level.

    // The game's own way: the game controller loads the world scene and plays
    // its level. Returns once LevelStarted was raised (the crew is set up).
    void PlayLevel()
    {
        ASSERT_FALSE(m_Woken);
        for (const std::string& name : WorldNames)
        {
            Engine.SceneLoads().Library().RegisterBuilder(name, [](engine::Scene&) {});
        }
        Main->CreateGameObject("Splash").AddComponent<game::SceneLoader>();
        Controller = &Main->CreateGameObject("Game").AddComponent<game::GameController>();
        Controller->LevelStarted.Subscribe([this] { OnLevelStarted(); });
        Controller->LevelPassed.Subscribe([this] { ++WinCount; });
        Wake();
        ASSERT_TRUE(Driver.RunUntil([&] { return Started > 0; }, 10.0));
    }

    // Only the level service: the building stands where its template says.
    void StandBuilding()
    {
        ASSERT_FALSE(m_Woken);
        Wake();
        Levels->StartRoutine(Levels->SetupLevel());
        Driver.Advance(game::LevelsSystem::FlyInDuration + 0.1);
        ASSERT_NE(Levels->CurrentLevelInstance(), nullptr);
        KeepPieces();
    }

    bool RunToWin(double maxSeconds = 600.0)
    {
        return Driver.RunUntil([&] { return WinCount > 0; }, maxSeconds);
    }

    // A worker cloned from the template and set up as the foreman would.
    game::Demontajnik& MakeWorker(glm::vec3 position, bool active)
    {
        game::Demontajnik& worker = Engine.Instantiate(*Template, position, glm::quat(1, 0, 0, 0));
        worker.Init(TruckPosition, GatePosition, active);
        Watch(worker);
        return worker;
    }

    // ---- Reading the state.

    // Pieces still to deliver in the level of the current world.
    std::int32_t LevelCount() const
    {
        const auto* state =
            Levels->FindState(WorldNames[static_cast<std::size_t>(Worlds->CurrentWorldIndex())]);
        return state != nullptr ? state->CurrentLevelPiecesCount : 0;
    }

    int DeliveredTotal() const
    {
        int total = 0;
        for (int n : Delivered)
        {
            total += n;
        }
        return total;
    }

    // The animator is in (or about to enter) "Fall": the worker is done.
    static bool Fell(const game::Demontajnik& worker)
    {
        const engine::Animator& animator = *worker.Animator();
        return animator.IsTriggerSet(game::Demontajnik::FallID) ||
               animator.GetCurrentAnimatorStateInfo().IsName("Fall");
    }
    static bool InState(const game::Demontajnik& worker, const char* state)
    {
        return worker.Animator()->GetCurrentAnimatorStateInfo().IsName(state);
    }
    static float Horizontal(glm::vec3 a, glm::vec3 b)
    {
        const float dx = a.x - b.x;
        const float dz = a.z - b.z;
        return std::sqrt(dx * dx + dz * dz);
    }

    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    game::DoubleSpeedBonusController* SpeedPanel = nullptr;
    game::DoubleProfitBonusController* ProfitPanel = nullptr;
    engine::Scene* Main = nullptr;
    game::CoinsSystem* Coins = nullptr;
    game::UpgradeSystem* Upgrades = nullptr;
    game::WorldsController* Worlds = nullptr;
    game::LevelsSystem* Levels = nullptr;
    game::GameController* Controller = nullptr; // PlayLevel only
    game::Prorab* Foreman = nullptr;
    engine::ParticleSystem* MoneyFX = nullptr;
    engine::ParticleSystem* SpawnFX = nullptr;
    game::Demontajnik* Template = nullptr;
    game::DestroyedObject* BuildingTemplate = nullptr;

    // The standing building's pieces, as it was set up.
    std::vector<engine::Ref<game::Piece>> AllPieces;
    // Pieces of every throw, in order; throws that set "Jump"; throws after which nothing was left.
    std::vector<int> Delivered;
    int JumpsAtThrows = 0;
    int ZeroReached = 0;
    int Started = 0;
    int WinCount = 0;

private:
    void Wake()
    {
        m_Woken = true;
        Engine.Scenes().FinishBuilding(*Main);
        Driver.Frames(1); // start callbacks: the services subscribe
    }

    void KeepPieces()
    {
        if (const game::DestroyedObject* building = Levels->CurrentLevelInstance())
        {
            AllPieces = building->Pieces();
        }
    }

    void OnLevelStarted()
    {
        ++Started;
        KeepPieces();
        for (const auto& guy : Foreman->Guys())
        {
            Watch(*guy.Get());
        }
    }

    void Watch(game::Demontajnik& worker)
    {
        worker.PiecesDelivered.Subscribe(
            [this](game::Demontajnik* thrower, std::int32_t count)
            {
                Delivered.push_back(count);
                if (thrower->Animator()->IsTriggerSet(game::Demontajnik::JumpID))
                {
                    ++JumpsAtThrows;
                }
                if (LevelCount() <= 0) // the foreman has counted this throw already
                {
                    ++ZeroReached;
                }
            });
    }

    bool m_Woken = false;
};

} // namespace crewtest
