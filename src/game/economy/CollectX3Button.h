#pragma once
// CollectX3Button: the triple-collect button of the offline-income panel and
// the win screen. Its owner hands it the coin counter (Init) and the reward to
// offer (UpdateView, three times the plain reward); a press credits exactly
// that reward through the counter and raises Rewarded, on which the owner
// closes its panel.
//
// Lives on an object with a UI button (required); its click runs Click() from
// the first frame on. The reward text is authored (SetRewardText, required).

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/economy/Money.h"

#include <cstdint>

namespace game
{

class CoinsPanel;

class CollectX3Button : public engine::Component
{
public:
    engine::Event<> Rewarded;

    static constexpr std::uint64_t RewardMultiplier = 3;
    // What the button offers for a plain reward: three times it, held at the largest amount.
    static constexpr std::uint64_t TripleReward(std::uint64_t plain)
    {
        return SaturatingMultiply(plain, RewardMultiplier);
    }

    // Authored.
    void SetRewardText(engine::ui::Text* text) { m_RewardText = text; }

    void Init(CoinsPanel* coins);
    // The reward a press credits; its text shows the money text, no icon.
    void UpdateView(std::uint64_t reward);
    // Credits the reward (every press), then raises Rewarded.
    void Click();

    std::uint64_t Reward() const { return m_Reward; }

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::Text> m_RewardText;
    std::uint64_t m_Reward = 0;
    engine::Ref<CoinsPanel> m_Coins;
};

} // namespace game
