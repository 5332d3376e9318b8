#pragma once
// SquadBonusController: the squad panel, at the right edge of the screen, and
// the squad it sends.
//
// - Squad size: the larger of MinSquadSize and the Workers level x 0.8 rounded
//   up (single precision), worked out when the panel is shown and on a change
//   of world; the panel's text shows "+size".
// - While offered, its fill counts the 60 s offer down and then takes the
//   panel away (a tap does not stop that countdown).
// - A tap places up to `size` squad workers at the spawn point, one per free
//   piece of the building (each has its piece reserved as it is placed).
// - Each squad worker makes one delivery, paid as the foreman pays (x2 during
//   double profit, counted towards the level), then walks to the exit and is
//   destroyed there.
// - A won level or a change of world destroys the squad workers still on
//   their way, without pay.
// BonusActive becomes true at the first tap and stays true.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bonuses/BonusController.h"
#include "game/bonuses/SquadBonusDemontajnik.h"

#include <cstdint>
#include <vector>

namespace game
{

class SquadBonusController : public BonusController<SquadBonusController>
{
public:
    static constexpr float OfferDuration = 60.0f;
    static constexpr float ShownPosition = -10.0f;
    static constexpr float HiddenPosition = 300.0f;
    static constexpr std::int32_t MinSquadSize = 12;
    static constexpr float SquadSizePerWorkersLevel = 0.8f;
    static constexpr float MoneyEffectDelay = 0.2f;

    // The squad for a Workers level.
    static std::int32_t SquadSizeFor(std::int32_t workersLevel);

    // ---- Authored.
    void SetFill(engine::ui::Image* fill) { m_Fill = fill; }
    void SetSquadSizeText(engine::ui::Text* text) { m_SquadSizeText = text; }
    void SetExit(engine::GameObject* exit) { m_Exit = exit; }
    void SetPrefabs(std::vector<engine::Ref<SquadBonusDemontajnik>> prefabs)
    {
        m_Prefabs = std::move(prefabs);
    }
    void SetTruck(engine::GameObject* truck) { m_Truck = truck; }
    void SetGate(engine::GameObject* gate) { m_Gate = gate; }
    void SetMoneyGatheringFX(engine::ParticleSystem* effect) { m_MoneyGatheringFX = effect; }
    void SetSpawnPosition(engine::GameObject* spawn) { m_SpawnPosition = spawn; }
    void SetSpawnFX(engine::ParticleSystem* effect) { m_SpawnFX = effect; }

    // ---- State.
    std::int32_t SquadSize() const { return m_SquadSize; }
    // The squad workers on their way, in the order they were placed.
    const std::vector<engine::Ref<SquadBonusDemontajnik>>& Guys() const { return m_Guys; }

protected:
    float ShownX() const override { return ShownPosition; }
    float HidedX() const override { return HiddenPosition; }
    void OnShow() override;
    void ApplyBonus() override;
    void Start() override;

private:
    void UpdateSquadSize();
    const SquadBonusDemontajnik* GetPrefab();
    void OnOfferEnded();
    void OnWorldChanged();
    void OnLevelPassed();
    void OnPiecesDelivered(Demontajnik* guy, std::int32_t count);
    void OnExitReached(SquadBonusDemontajnik* guy);
    void Unsubscribe(SquadBonusDemontajnik& guy);

    engine::Ref<engine::ui::Image> m_Fill;
    engine::Ref<engine::ui::Text> m_SquadSizeText;
    engine::Ref<engine::GameObject> m_Exit;
    std::vector<engine::Ref<SquadBonusDemontajnik>> m_Prefabs;
    engine::Ref<engine::GameObject> m_Truck;
    engine::Ref<engine::GameObject> m_Gate;
    engine::Ref<engine::ParticleSystem> m_MoneyGatheringFX;
    engine::Ref<engine::GameObject> m_SpawnPosition;
    engine::Ref<engine::ParticleSystem> m_SpawnFX;
    std::int32_t m_LastType = 0;
    std::int32_t m_SquadSize = 0;
    std::vector<engine::Ref<SquadBonusDemontajnik>> m_Guys;
};

} // namespace game
