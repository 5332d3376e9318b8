#pragma once
// CoinsPanel: the HUD coin counter, through which every reward is credited.
//
// - The counter text follows the balance (CoinsCountChanged).
// - AddCoins(count): shows "+<money text>" on the plus label at its resting
//   place, plays the money burst, and credits count to the balance 1.5 s
//   later in real time, while the label shrinks and slides away (from 1 s to
//   1.5 s). Each call credits its own count exactly once; the label shows the
//   latest one. A credit of some coins plays the coin sound as it lands.
// - Credits still waiting when the app is paused or quits, or when the panel
//   goes away, are credited at once (CreditPending), before the save service
//   writes its record: no reward is lost to a save taken in between.
//
// Widgets (all required, set when the HUD is assembled): the counter text,
// the plus label (a text with a rectangle), the money burst and the counter's
// own button, whose tap does nothing. Optional: the coin icon, which pops
// whenever the balance grows (a delivery, a credit), so every gain shows.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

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
    // The coin icon's pop on a gain: up to this scale and back, each way this long.
    static constexpr float CoinPopScale = 1.2f;
    static constexpr float CoinPopSeconds = 0.08f;

    CoinsPanel() = default;
    // A copy waits for none of the original's credits.
    CoinsPanel(const CoinsPanel& other);

    // Authored widgets.
    void SetText(engine::ui::Text* text) { m_Text = text; }
    void SetMoneyCircleFX(engine::ParticleSystem* effect) { m_MoneyCircleFX = effect; }
    void SetCoinIcon(engine::GameObject* icon) { m_CoinIcon = icon; }
    void SetAddedMoney(engine::ui::Text* label) { m_AddedMoney = label; }
    void SetButton(engine::ui::Button* button) { m_Btn = button; }

    void AddCoins(std::uint64_t count);
    void OnCoinsCountChanged(std::uint64_t count);
    void OnCoinsClick() {} // the counter is a button that does nothing

    // Credits every amount still waiting, at once, and cancels their delayed
    // credits. Runs on pause, quit and destruction, and when the save service
    // is about to write on leaving.
    void CreditPending();
    // The sum still waiting to be credited.
    std::uint64_t PendingCoins() const;

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    struct PendingCredit
    {
        std::uint32_t Id = 0;
        std::uint64_t Count = 0;
        engine::Tween Call; // the delayed credit
    };

    engine::ui::RectTransform& AddedRect();
    void PopCoin();
    void Credit(std::uint32_t id);

    engine::Ref<engine::ui::Text> m_Text;
    engine::Ref<engine::ParticleSystem> m_MoneyCircleFX;
    engine::Ref<engine::ui::Text> m_AddedMoney;
    engine::Ref<engine::GameObject> m_CoinIcon;
    std::uint64_t m_ShownCoins = 0;
    bool m_Shown = false; // m_ShownCoins holds a balance already shown
    engine::Ref<engine::ui::Button> m_Btn;
    glm::vec2 m_AddedMoneyStartPos{0.0f};
    engine::Ref<engine::ui::RectTransform> m_AddedRect;
    std::vector<PendingCredit> m_Pending;
    std::uint32_t m_NextCreditId = 1;
};

} // namespace game
