#pragma once
// A small main scene for the crew: coins and upgrades (real services), the
// foreman with truck, gate, spawn point and effects, a worker template and a
// building of stand-in pieces, with the flow and bonuses stood in by
// CrewStandIn. Deliveries are recorded.

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/crew/CrewStandIn.h"
#include "game/crew/Prorab.h"
#include "game/crew/WorkerTemplate.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/economy/WorldsAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crewtest
{

class RecordingLinks : public game::CrewStandIn
{
public:
    std::vector<int> Delivered;
    void DecreaseLevelPiecesCount(std::int32_t count) override
    {
        Delivered.push_back(count);
        CrewStandIn::DecreaseLevelPiecesCount(count);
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
};

inline const glm::vec3 TruckPosition{0.0f, 0.0f, -6.0f};
inline const glm::vec3 GatePosition{0.0f, 0.0f, -4.0f};
inline const glm::vec3 SpawnPosition{-3.0f, 0.0f, -3.0f};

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

class CrewWorld : public ::testing::Test
{
protected:
    CrewWorld()
    {
        m_Worlds.Names = {"W0", "W1", "W2"};
        game::SetWorldsStandIn(&m_Worlds);
        game::SetCrewLinks(&Links);

        auto& scene = Engine.Scenes().CreateScene("Main");
        Coins = &scene.CreateGameObject("Coins").AddComponent<game::CoinsSystem>();
        Upgrades = &scene.CreateGameObject("Upgrades").AddComponent<game::UpgradeSystem>();
        Upgrades->SetData(game::UpgradeData({Tables("W0"), Tables("W1"), Tables("W2")}));

        engine::GameObject& truck = scene.CreateGameObject("Truck");
        truck.GetTransform().SetPosition(TruckPosition);
        engine::GameObject& gate = scene.CreateGameObject("Gate");
        gate.GetTransform().SetPosition(GatePosition);
        engine::GameObject& spawn = scene.CreateGameObject("Spawn");
        spawn.GetTransform().SetPosition(SpawnPosition);
        MoneyFX = &scene.CreateGameObject("MoneyFX").AddComponent<game::CrewEffect>();
        SpawnFX = &scene.CreateGameObject("SpawnFX").AddComponent<game::CrewEffect>();

        Foreman = &scene.CreateGameObject("Prorab").AddComponent<game::Prorab>();
        Foreman->SetTruck(&truck);
        Foreman->SetGate(&gate);
        Foreman->SetSpawnPosition(&spawn);
        Foreman->SetMoneyGatheringFX(MoneyFX);
        Foreman->SetSpawnFX(SpawnFX);

        Template = &game::BuildWorkerTemplate(Engine.Scenes().TemplateScene());
        Template->GetTransform().SetPosition({5.0f, 0.0f, -8.0f});
        Foreman->SetPrefabs({Template});

        Building = &scene.CreateGameObject("Building");
        Engine.Scenes().FinishBuilding(scene);
        Main = &scene;
        Driver.Frames(1); // start callbacks: the foreman subscribes
    }

    ~CrewWorld() override
    {
        game::SetCrewLinks(nullptr);
        game::SetWorldsStandIn(nullptr);
    }

    // A piece of the building; the last one added is handed out first.
    game::StandInPiece& AddPiece(glm::vec3 position, float scaleInHands = 0.8f)
    {
        engine::GameObject& object = Building->CreateChild("Piece" + std::to_string(Links.Pieces.size()));
        object.GetTransform().SetPosition(position);
        auto& piece = object.AddComponent<game::StandInPiece>();
        piece.ScaleInHands = scaleInHands;
        Links.Pieces.emplace_back(piece);
        AllPieces.emplace_back(piece);
        ++Links.LevelPiecesCount;
        return piece;
    }

    // A row of pieces well away from the gate.
    void AddPieces(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            AddPiece({2.0f + 0.5f * static_cast<float>(i % 6), 0.25f * static_cast<float>(i / 6), 2.0f});
        }
    }

    void SetWorld(int index)
    {
        m_Worlds.CurrentIndex = index;
        Links.WorldIndex = index;
    }

    // Upgrade levels as loaded from a save: no purchase, no upgrade event.
    void SetLevels(int speed, int workers, int strength)
    {
        game::UpgradeSystem::SaveData record;
        record.WorldUpgrades.push_back(
            {"W" + std::to_string(Links.WorldIndex), speed - 1, workers - 1, strength - 1});
        Upgrades->Deserialize(record);
    }

    // Purchases during play (each raises its upgrade event).
    void GiveLevels(bool (game::UpgradeSystem::*buy)(), int times)
    {
        for (int i = 0; i < times; ++i)
        {
            Coins->SetCoins(10);
            ASSERT_TRUE((Upgrades->*buy)());
        }
        Coins->SetCoins(0);
    }

    // A worker cloned from the template and set up as the foreman would.
    game::Demontajnik& MakeWorker(glm::vec3 position, bool active)
    {
        game::Demontajnik& worker = Engine.Instantiate(*Template, position, glm::quat(1, 0, 0, 0));
        worker.Init(TruckPosition, GatePosition, active);
        return worker;
    }

    static game::CrewEffect& Effect(game::Demontajnik& worker, const char* name)
    {
        return *worker.GetTransform().Find(name)->GetGameObject().GetComponent<game::CrewEffect>();
    }
    static engine::GameObject& Trail(game::Demontajnik& worker)
    {
        return worker.GetTransform().Find("DoubleSpeedTrail")->GetGameObject();
    }
    static float Horizontal(glm::vec3 a, glm::vec3 b)
    {
        const float dx = a.x - b.x;
        const float dz = a.z - b.z;
        return std::sqrt(dx * dx + dz * dz);
    }

    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    RecordingLinks Links;
    engine::Scene* Main = nullptr;
    game::CoinsSystem* Coins = nullptr;
    game::UpgradeSystem* Upgrades = nullptr;
    game::Prorab* Foreman = nullptr;
    game::CrewEffect* MoneyFX = nullptr;
    game::CrewEffect* SpawnFX = nullptr;
    game::Demontajnik* Template = nullptr;
    engine::GameObject* Building = nullptr;
    std::vector<engine::Ref<game::StandInPiece>> AllPieces;

private:
    game::WorldsStandIn m_Worlds;
};

} // namespace crewtest
