#pragma once
// CollectX3Button: the triple-collect button of the offline-income panel and
// the win screen. Its owner hands it the coin counter (Init) and the reward to
// offer (UpdateView, three times the plain reward); a press credits exactly
// that reward through the counter and raises Rewarded, on which the owner
// closes its panel.
//
// Widgets: the reward text is kept as a plain string (RewardText()); the UI
// button's click calls Click() once the widgets are bound.

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <string>

namespace game
{

class CoinsPanel;

class CollectX3Button : public engine::Component
{
public:
    engine::Event<> Rewarded;

    void Init(CoinsPanel* coins);
    void UpdateView(std::uint64_t reward);
    // Credits the reward (every press), then raises Rewarded.
    void Click();

    std::uint64_t Reward() const { return m_Reward; }
    const std::string& RewardText() const { return m_RewardText; }

private:
    std::string m_RewardText;
    std::uint64_t m_Reward = 0;
    engine::Ref<CoinsPanel> m_Coins;
};

} // namespace game
