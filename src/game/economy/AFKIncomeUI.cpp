#include "game/economy/AFKIncomeUI.h"

#include "engine/object/GameObject.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/CollectX3Button.h"
#include "game/economy/LongExtensions.h"
#include "game/ui/CoinsPanel.h"

#include <utility>

namespace game
{

void AFKIncomeUI::SetCollectX3(CollectX3Button* button)
{
    m_CollectX3 = button;
}
void AFKIncomeUI::SetCoinsPanel(CoinsPanel* coins)
{
    m_CoinsPanel = coins;
}

void AFKIncomeUI::Show(std::uint64_t income, engine::Action onCollect)
{
    m_Income = income;
    m_OnCollect = std::move(onCollect);
    m_Money = LongExtensions::FormatNumber(income) + " <sprite=0>";
    if (GetGameObject().ActiveSelf())
    {
        OnEnable(); // already showing: refresh the triple offer
    }
    GetGameObject().SetActive(true);
}

// The first activation, before the first frame: wire the buttons.
void AFKIncomeUI::Awake()
{
    if (CollectX3Button* button = m_CollectX3.Get())
    {
        button->Init(m_CoinsPanel.Get());
        button->Rewarded.Subscribe(this, &AFKIncomeUI::Close);
    }
}

void AFKIncomeUI::OnEnable()
{
    if (CollectX3Button* button = m_CollectX3.Get())
    {
        button->UpdateView(m_Income * 3);
    }
}

void AFKIncomeUI::Collect()
{
    if (CoinsPanel* coins = m_CoinsPanel.Get())
    {
        coins->AddCoins(m_Income);
    }
    else if (CoinsSystem* balance = CoinsSystem::Instance())
    {
        balance->AddCoins(m_Income); // no counter wired: credit at once rather than lose it
    }
    Close();
}

void AFKIncomeUI::Close()
{
    if (m_OnCollect)
    {
        const engine::Action onCollect = m_OnCollect;
        onCollect();
    }
    GetGameObject().SetActive(false);
}

} // namespace game
