#pragma once
// CoinsPanel: the HUD coin counter, through which every reward is credited.
//
// - The counter text follows the balance (CoinsCountChanged).
// - AddCoins(count): shows "+<money text>" on the plus label at its resting
//   place, plays the money burst, and credits count to the balance 1.5 s
//   later in real time, while the label shrinks and slides away (from 1 s to
//   1.5 s). Each call credits its own count exactly once; the label shows the
//   latest one.
//
// Widgets: the texts are kept here as plain strings (Text(), AddedText())
// and the plus label is a scene object (its local x/y stand for the anchored
// position); the burst is the authored particle effect, also counted in
// BurstsPlayed(). The UI text and button widgets bind to these when they land.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSystem.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace game
{

class CoinsPanel : public engine::Component
{
public:
    // Delay before the label starts to go, and how long it takes; the credit
    // lands when it is gone.
    static constexpr float LabelHoldSeconds = 1.0f;
    static constexpr float LabelLeaveSeconds = 0.5f;
    // Where the label slides to (anchored position).
    static constexpr glm::vec2 LabelLeavePosition{-50.0f, 0.0f};

    // Authored: the plus label's object.
    void SetAddedLabel(engine::GameObject* label) { m_AddedLabel = label; }
    void SetMoneyCircleFX(engine::ParticleSystem* effect) { m_MoneyCircleFX = effect; }

    void AddCoins(std::uint64_t count);
    void OnCoinsCountChanged(std::uint64_t count);
    void OnCoinsClick() {} // the counter is a button that does nothing

    const std::string& Text() const { return m_Text; }
    const std::string& AddedText() const { return m_AddedMoney; }
    int BurstsPlayed() const { return m_BurstsPlayed; }

protected:
    void Start() override;

private:
    std::string m_Text;
    std::string m_AddedMoney;
    engine::Ref<engine::ParticleSystem> m_MoneyCircleFX;
    engine::Ref<engine::GameObject> m_AddedLabel;
    glm::vec2 m_AddedMoneyStartPos{0.0f};
    int m_BurstsPlayed = 0;
};

} // namespace game
