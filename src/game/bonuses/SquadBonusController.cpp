/*
 * Runs the squad bonus from offer to exit. Showing the panel fixes the squad size and starts the
 * offer countdown; a tap reaches ApplyBonus, which clones workers and subscribes to their events.
 * Each delivery comes back through OnPiecesDelivered, which pays, lowers the level's piece count
 * and sends the worker off, and OnExitReached then destroys it. m_Guys holds the workers still
 * under way, so a won level, cleared progress or a change of world can remove them early.
 */
#include "game/bonuses/SquadBonusController.h"

#include "engine/core/Engine.h"
#include "game/bonuses/DoubleProfitBonusController.h"
#include "game/bonuses/FillCountdown.h"
#include "game/crew/ListExtensions.h"
#include "game/crew/PrefabChoice.h"
#include "game/crew/Prorab.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveSystem.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace game
{

namespace
{
// An object that is not set or is gone yields the world origin.
glm::vec3 PositionOf(const engine::Ref<engine::GameObject>& object)
{
    return object ? object->GetTransform().Position() : glm::vec3(0.0f);
}
} // namespace

// Level 16 gives 12.8, rounded up to 13; level 1 gives 0.8, rounded up to 1 and then raised to the
// minimum of 12.
std::int32_t SquadBonusController::SquadSizeFor(std::int32_t workersLevel)
{
    const float scaled = static_cast<float>(workersLevel) * SquadSizePerWorkersLevel;
    return std::max(MinSquadSize, static_cast<std::int32_t>(std::ceil(scaled)));
}

// The first time the panel is active, at its first Show.
void SquadBonusController::Start()
{
    if (GameController* controller = GameController::Instance())
    {
        controller->LevelPassed.Subscribe(this, &SquadBonusController::OnLevelPassed);
    }
    if (WorldsController* worlds = WorldsController::Instance())
    {
        worlds->WorldChanged.Subscribe(this, &SquadBonusController::OnWorldChanged);
    }
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->ClearingProgress.Subscribe(this, &SquadBonusController::OnLevelPassed); // the squad goes too
    }
}

void SquadBonusController::UpdateSquadSize()
{
    UpgradeSystem* upgrades = UpgradeSystem::Instance();
    // Without an upgrade service the squad is sized as for level 1, which is 12.
    m_SquadSize = SquadSizeFor(upgrades != nullptr ? upgrades->WorkersLevel() : 1);
    if (m_SquadSizeText)
    {
        m_SquadSizeText->SetText("+" + std::to_string(m_SquadSize));
    }
}

void SquadBonusController::OnShow()
{
    UpdateSquadSize();
    FillCountdown(m_Fill, OfferDuration)
        .OnComplete(engine::Action::Bind(this, &SquadBonusController::OnOfferEnded));
}

void SquadBonusController::OnOfferEnded()
{
    // The countdown outlives a tap, so this also runs for an offer already taken; Hide then only
    // repeats the slide of a panel that is leaving or gone.
    Hide();
}

void SquadBonusController::ApplyBonus()
{
    engine::Engine& engine = engine::Engine::Current();
    const glm::vec3 truck = PositionOf(m_Truck);
    const glm::vec3 gate = PositionOf(m_Gate);
    const glm::vec3 exit = PositionOf(m_Exit);
    const glm::vec3 spawn = PositionOf(m_SpawnPosition);
    for (std::int32_t i = 1; i <= m_SquadSize; ++i)
    {
        LevelsSystem* levels = LevelsSystem::Instance();
        const DestroyedObject* building = levels != nullptr ? levels->CurrentLevelInstance() : nullptr;
        // Checked again for each worker because Init below reserves a piece, which changes what is
        // left for the next one. A squad of 12 with 5 free pieces ends at 5 workers.
        if (building == nullptr || !building->CanGetPiece())
        {
            break; // one squad worker per free piece
        }
        const SquadBonusDemontajnik* prefab = GetPrefab();
        if (prefab == nullptr)
        {
            break;
        }
        SquadBonusDemontajnik& guy = engine.Instantiate(*prefab, spawn, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        guy.Init(truck, gate, exit);
        if (m_SpawnFX)
        {
            m_SpawnFX->Play(true);
        }
        guy.PiecesDelivered.Subscribe(this, &SquadBonusController::OnPiecesDelivered);
        guy.ExitReached.Subscribe(this, &SquadBonusController::OnExitReached);
        m_Guys.emplace_back(guy);
    }
}

const SquadBonusDemontajnik* SquadBonusController::GetPrefab()
{
    const std::int32_t index = PickPrefabIndex(static_cast<std::int32_t>(m_Prefabs.size()), m_LastType);
    // A negative index means there is nothing to pick from; the null result makes ApplyBonus stop
    // placing workers.
    return index < 0 ? nullptr : m_Prefabs[static_cast<std::size_t>(index)].Get();
}

void SquadBonusController::OnPiecesDelivered(Demontajnik* guy, std::int32_t count)
{
    const DoubleProfitBonusController* profit = DoubleProfitBonusController::Instance();
    // The double-profit state is read at delivery, not at the tap: 3 pieces pay as 6 while it is
    // active, yet still count as 3 towards the level.
    const std::int32_t dollars = count * (profit != nullptr && profit->BonusActive() ? 2 : 1);

    // The effect is captured as a Ref and looked up when the delay ends, so one destroyed in the
    // meantime is skipped.
    engine::Engine::Current().Tweens().DelayedCall(
        MoneyEffectDelay,
        [effect = m_MoneyGatheringFX, dollars]
        {
            if (engine::ParticleSystem* particles = effect.Get())
            {
                particles->Emit(dollars);
            }
        },
        true, this);

    if (CoinsSystem* coins = CoinsSystem::Instance())
    {
        const WorldsController* worlds = WorldsController::Instance();
        coins->AddCoins(Prorab::DeliveryPay(worlds != nullptr ? worlds->CurrentWorldIndex() : 0, dollars));
    }
    if (LevelsSystem* levels = LevelsSystem::Instance())
    {
        levels->DecreaseLevelPiecesCount(count);
    }
    // Only squad workers are subscribed here.
    if (auto* squadGuy = dynamic_cast<SquadBonusDemontajnik*>(guy))
    {
        // Without this call the worker would not head for the exit, and so would not raise the
        // ExitReached that removes it.
        squadGuy->GoToExit();
    }
}

void SquadBonusController::Unsubscribe(SquadBonusDemontajnik& guy)
{
    guy.PiecesDelivered.Unsubscribe(this, &SquadBonusController::OnPiecesDelivered);
    guy.ExitReached.Unsubscribe(this, &SquadBonusController::OnExitReached);
}

void SquadBonusController::OnExitReached(SquadBonusDemontajnik* guy)
{
    Unsubscribe(*guy);
    // The entry is matched by the worker's pointer, so it is taken out of the list before the
    // object is destroyed.
    std::erase_if(m_Guys,
                  [guy](const engine::Ref<SquadBonusDemontajnik>& entry) { return entry.Get() == guy; });
    engine::Destroy(guy->GetGameObject());
}

void SquadBonusController::OnLevelPassed()
{
    // Shared by a won level, cleared progress and a change of world. Unsubscribing each worker
    // keeps a late delivery from being paid or counted against the next level.
    ListExtensions::DestroyAll(m_Guys, [this](SquadBonusDemontajnik& guy) { Unsubscribe(guy); });
}

void SquadBonusController::OnWorldChanged()
{
    UpdateSquadSize();
    OnLevelPassed();
}

} // namespace game
