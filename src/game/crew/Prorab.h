#pragma once
// Prorab: the foreman, the service that owns the crew of the current level.
//
// - SetupDemontajnikov(): clones one worker per Workers level (each waits at
//   the truck) and starts the release sequence: from the last clone to the
//   first, one worker every 0.3 s, each with a piece reserved; it stops at the
//   first worker for which no free piece is left.
// - A Workers upgrade during play adds one working worker at the spawn point
//   (DemontajnikSpawned, spawn effect).
// - Every throw is paid: 10^world x 5 x d coins (d = the pieces, doubled during
//   double profit) in single precision, d money particles 0.2 s later in real
//   time, and the level count lowered by the pieces (not doubled).
// - A passed level (GameController::LevelPassed) or a change of world
//   (WorldsController::WorldChanged) destroys the whole crew.
// Deliveries are paid through CoinsSystem and counted by LevelsSystem; the
// world index is WorldsController's; double profit is the BonusActive of
// DoubleProfitBonusController.

#include "engine/event/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "game/core/Singleton.h"
#include "game/crew/Demontajnik.h"

#include <cstdint>
#include <vector>

namespace game
{

class Prorab : public Singleton<Prorab>
{
public:
    static constexpr double ReleaseInterval = 0.3;
    static constexpr float MoneyEffectDelay = 0.2f;
    static constexpr std::int32_t CoinsPerPiece = 5;

    // Raised after a worker bought through the Workers upgrade has been added.
    engine::Event<> DemontajnikSpawned;

    void SetupDemontajnikov();

    // ---- Authored fields.
    void SetPrefabs(std::vector<engine::Ref<Demontajnik>> prefabs) { m_Prefabs = std::move(prefabs); }
    void SetTruck(engine::GameObject* truck) { m_Truck = truck; }
    void SetGate(engine::GameObject* gate) { m_Gate = gate; }
    void SetMoneyGatheringFX(engine::ParticleSystem* effect) { m_MoneyGatheringFX = effect; }
    void SetSpawnPosition(engine::GameObject* spawn) { m_SpawnPosition = spawn; }
    void SetSpawnFX(engine::ParticleSystem* effect) { m_SpawnFX = effect; }

    // The crew of the current level, in order of cloning.
    const std::vector<engine::Ref<Demontajnik>>& Guys() const { return m_Guys; }

    // The coins one delivery of `dollars` pays in world `worldIndex`, in
    // single precision and truncated, as every money formula of the game.
    static std::uint64_t DeliveryPay(std::int32_t worldIndex, std::int32_t dollars);

protected:
    void Start() override;

private:
    engine::Routine Release();
    const Demontajnik* GetPrefab();
    Demontajnik* Spawn(const Demontajnik& prefab, glm::vec3 position, glm::quat rotation, bool active);

    void OnWorkersUpgraded();
    void OnPiecesDelivered(Demontajnik* worker, std::int32_t count);
    void OnLevelPassed();
    void OnWorldChanged();

    std::vector<engine::Ref<Demontajnik>> m_Prefabs;
    engine::Ref<engine::GameObject> m_Truck;
    engine::Ref<engine::GameObject> m_Gate;
    engine::Ref<engine::ParticleSystem> m_MoneyGatheringFX;
    engine::Ref<engine::GameObject> m_SpawnPosition;
    engine::Ref<engine::ParticleSystem> m_SpawnFX;

    std::vector<engine::Ref<Demontajnik>> m_Guys;
    std::int32_t m_LastType = 0;
    std::vector<engine::Ref<Demontajnik>> m_Unreleased;
    // The pause of the release sequence, one object reused for every pause.
    engine::WaitForSeconds m_ReleaseTime{ReleaseInterval};
};

} // namespace game
