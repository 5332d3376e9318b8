/*
 * Credits a prepared reward on each press and then notifies its owner. Init supplies the counter
 * and UpdateView the amount, both needed before a press, while Start connects the button on the
 * same object to Click.
 */
#include "game/economy/CollectX3Button.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/LongExtensions.h"
#include "game/ui/CoinsPanel.h"

#include <cassert>

namespace game
{

void CollectX3Button::Start()
{
    engine::ui::Button* button = GetGameObject().GetComponent<engine::ui::Button>();
    assert(button != nullptr && "CollectX3Button needs a UI Button on its own object");
    button->OnClick.Subscribe(this, &CollectX3Button::Click);
}

void CollectX3Button::Init(CoinsPanel* coins)
{
    m_Coins = coins;
}

void CollectX3Button::UpdateView(std::uint64_t reward)
{
    assert(m_RewardText &&
           "CollectX3Button needs its reward text: SetRewardText when the screen is assembled");
    // Stored and shown from one value, so a press pays what the text says.
    m_Reward = reward;
    m_RewardText->SetText(LongExtensions::FormatNumber(reward));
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
    // Raised last, so the credit is made before AFKIncomeUI::Close hides the panel.
    Rewarded.Raise();
}

} // namespace game
