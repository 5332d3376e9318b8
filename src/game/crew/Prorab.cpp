/*
 * Hires workers, sets them to work one by one, and turns what they deliver into coins and level
 * progress. Each clone passes through Spawn, which initialises it, listens for its deliveries and
 * records it in m_Guys; the crew cloned for a level then waits for Release, while an upgrade hire
 * starts active. Deliveries come back as events to OnPiecesDelivered. The end of a level, a world
 * change or a progress wipe destroys everyone in m_Guys.
 */
#include "game/crew/Prorab.h"

#include "engine/core/Engine.h"
#include "game/bonuses/DoubleProfitBonusController.h"
#include "game/crew/ListExtensions.h"
#include "game/crew/PrefabChoice.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/Money.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveSystem.h"

namespace game
{

namespace
{
glm::vec3 PositionOf(const engine::Ref<engine::GameObject>& object)
{
    // An unset or vanished truck, gate or spawn point yields the world origin instead of a null
    // access.
    return object ? object->GetTransform().Position() : glm::vec3(0.0f);
}
} // namespace

void Prorab::Start()
{
    // The services must exist by the time Start runs: a missing one is skipped and its event is
    // not subscribed later.
    if (GameController* controller = GameController::Instance())
    {
        controller->LevelPassed.Subscribe(this, &Prorab::OnLevelPassed);
    }
    if (WorldsController* worlds = WorldsController::Instance())
    {
        worlds->WorldChanged.Subscribe(this, &Prorab::OnWorldChanged);
    }
    if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
    {
        upgrades->WorkersUpgraded.Subscribe(this, &Prorab::OnWorkersUpgraded);
    }
    if (SaveSystem* save = SaveSystem::Instance())
    {
        // Nothing the old crew still carries is paid into a cleared game.
        save->ClearingProgress.Subscribe(this, &Prorab::OnWorldChanged);
    }
}

Demontajnik* Prorab::Spawn(const Demontajnik& prefab, glm::vec3 position, glm::quat rotation, bool active)
{
    Demontajnik& guy = engine::Engine::Current().Instantiate(prefab, position, rotation);
    guy.Init(PositionOf(m_Truck), PositionOf(m_Gate), active);
    guy.PiecesDelivered.Subscribe(this, &Prorab::OnPiecesDelivered);
    m_Guys.emplace_back(guy);
    return &guy;
}

void Prorab::SetupDemontajnikov()
{
    // WorkersLevel 3 clones for i = 1, 2 and 3 and stops at 4; a missing upgrade service or an
    // empty prefab list ends the loop early.
    for (std::int32_t i = 1;; ++i)
    {
        UpgradeSystem* upgrades = UpgradeSystem::Instance();
        if (upgrades == nullptr || i > upgrades->WorkersLevel())
        {
            break;
        }
        const Demontajnik* prefab = GetPrefab();
        if (prefab == nullptr)
        {
            break;
        }
        const engine::Transform& at = prefab->GetTransform();
        Spawn(*prefab, at.Position(), at.Rotation(), false);
    }
    StartRoutine(Release());
}

engine::Routine Prorab::Release()
{
    // Works on a copy, so workers hired during the pauses join m_Guys without entering this queue.
    m_Unreleased = m_Guys;
    co_await m_ReleaseTime;
    while (!m_Unreleased.empty())
    {
        Demontajnik* guy = m_Unreleased.back().Get();
        if (guy != nullptr && (guy->IsActive() || guy->HasTargetPiece()))
        {
            // Hired just before the level began and already at work: giving it
            // another piece would lose the one it is after.
            m_Unreleased.pop_back();
            continue;
        }
        // The piece is reserved before Activate, so a released worker starts with a target.
        if (guy == nullptr || !guy->TryGetNewPiece())
        {
            co_return; // no free piece left: the rest wait at the truck
        }
        guy->Activate();
        m_Unreleased.pop_back();
        co_await m_ReleaseTime;
    }
}

const Demontajnik* Prorab::GetPrefab()
{
    // m_LastType starts at 0, so with three prefabs a first draw of 0 becomes 1; later, a repeated
    // 2 wraps to 0.
    const std::int32_t index = PickPrefabIndex(static_cast<std::int32_t>(m_Prefabs.size()), m_LastType);
    return index < 0 ? nullptr : m_Prefabs[static_cast<std::size_t>(index)].Get();
}

void Prorab::OnWorkersUpgraded()
{
    const Demontajnik* prefab = GetPrefab();
    if (prefab == nullptr)
    {
        return;
    }
    Spawn(*prefab, PositionOf(m_SpawnPosition), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true);
    DemontajnikSpawned.Raise();
    if (m_SpawnFX)
    {
        m_SpawnFX->Play(true);
    }
}

std::uint64_t Prorab::DeliveryPay(std::int32_t worldIndex, std::int32_t dollars)
{
    // World 2 with 4 dollars gives 100 * (5 * 4) = 2000 coins.
    return CoinsFromFloat(PowerOfTen(worldIndex) * static_cast<float>(CoinsPerPiece * dollars));
}

void Prorab::OnPiecesDelivered(Demontajnik* /*worker*/, std::int32_t count)
{
    const DoubleProfitBonusController* profit = DoubleProfitBonusController::Instance();
    // Three pieces under double profit make 6 dollars, so 30 coins in world 0, yet the level count
    // below drops by 3.
    const std::int32_t dollars = count * (profit != nullptr && profit->BonusActive() ? 2 : 1);

    engine::Engine::Current().Tweens().DelayedCall(
        MoneyEffectDelay,
        [this, dollars]
        {
            // Checked when the delay ends, since the effect may be gone by then.
            if (m_MoneyGatheringFX)
            {
                m_MoneyGatheringFX->Emit(dollars);
            }
        },
        true, this);

    if (CoinsSystem* coins = CoinsSystem::Instance())
    {
        const WorldsController* worlds = WorldsController::Instance();
        coins->AddCoins(DeliveryPay(worlds != nullptr ? worlds->CurrentWorldIndex() : 0, dollars));
    }
    if (LevelsSystem* levels = LevelsSystem::Instance())
    {
        levels->DecreaseLevelPiecesCount(count);
    }
}

void Prorab::OnLevelPassed()
{
    ListExtensions::DestroyAll(m_Guys, [this](Demontajnik& guy)
                               { guy.PiecesDelivered.Unsubscribe(this, &Prorab::OnPiecesDelivered); });
}

void Prorab::OnWorldChanged()
{
    // A Release in mid-pause that resumes to an empty list leaves its loop.
    m_Unreleased.clear();
    OnLevelPassed();
}

} // namespace game
