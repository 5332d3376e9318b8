#include "game/economy/CollectX3Button.h"

#include "game/economy/CoinsSystem.h"
#include "game/economy/LongExtensions.h"
#include "game/ui/CoinsPanel.h"

namespace game
{

void CollectX3Button::Init(CoinsPanel* coins)
{
    m_Coins = coins;
}

void CollectX3Button::UpdateView(std::uint64_t reward)
{
    m_Reward = reward;
    m_RewardText = LongExtensions::FormatNumber(reward);
}

void CollectX3Button::Click()
{
    if (CoinsPanel* coins = m_Coins.Get())
    {
        coins->AddCoins(m_Reward);
    }
    else if (CoinsSystem* balance = CoinsSystem::Instance())
    {
        // No counter handed over: credit at once rather than lose the reward.
        balance->AddCoins(m_Reward);
    }
    Rewarded.Raise();
}

} // namespace game
