/*
 * Shows the income earned while away and pays it out by one of two routes. Show fills in the
 * texts, activates the object and claims the back key. The plain route runs Collect, which credits
 * m_Income and then calls Close; the triple button credits its own reward and reaches Close
 * directly through Rewarded. Leaving the app takes the plain route, while clearing progress hides
 * the panel without paying or calling m_OnCollect.
 */
#include "game/economy/AFKIncomeUI.h"

#include "engine/object/GameObject.h"
#include "game/device/MappingController.h"
#include "game/economy/AFKIncome.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/CollectX3Button.h"
#include "game/economy/LongExtensions.h"
#include "game/persistence/SaveSystem.h"
#include "game/ui/CoinsPanel.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

namespace game
{

namespace
{
// The money text followed by the coin icon (sprite 0 of the text's sprites).
constexpr const char* CoinIconTag = " <sprite=0>";
} // namespace

void AFKIncomeUI::SetCollectX3(CollectX3Button* button)
{
    m_CollectX3 = button;
}
void AFKIncomeUI::SetCoinsPanel(CoinsPanel* coins)
{
    m_CoinsPanel = coins;
}

// Shows at most two units and drops the rest by integer division: 90 gives "1 min", 7500 gives "2
// h 5 min", 273600 gives "3 d 4 h". A second unit of zero is left out, so 3600 is just "1 h".
// Negative times count as 0 and give "0 s".
std::string AFKIncomeUI::AwayText(std::int64_t seconds)
{
    constexpr std::int64_t Minute = 60;
    constexpr std::int64_t Hour = 60 * Minute;
    constexpr std::int64_t Day = 24 * Hour;
    seconds = std::max<std::int64_t>(seconds, 0);
    if (seconds < Minute)
    {
        return std::to_string(seconds) + " s";
    }
    if (seconds < Hour)
    {
        return std::to_string(seconds / Minute) + " min";
    }
    if (seconds < Day)
    {
        std::string text = std::to_string(seconds / Hour) + " h";
        if (const std::int64_t minutes = seconds % Hour / Minute; minutes > 0)
        {
            text.append(" ").append(std::to_string(minutes)).append(" min");
        }
        return text;
    }
    std::string text = std::to_string(seconds / Day) + " d";
    if (const std::int64_t hours = seconds % Day / Hour; hours > 0)
    {
        text.append(" ").append(std::to_string(hours)).append(" h");
    }
    return text;
}

void AFKIncomeUI::Show(std::uint64_t income, engine::Action onCollect, std::int64_t awaySeconds)
{
    assert(m_Money && "AFKIncomeUI needs its amount text: SetMoney when the screen is assembled");
    m_Income = income;
    m_OnCollect = std::move(onCollect);
    std::string money = LongExtensions::FormatNumber(income);
    money += CoinIconTag;
    m_Money->SetText(std::move(money));
    if (m_Away && awaySeconds > 0)
    {
        m_Away->SetText("Away for " + AwayText(awaySeconds) + " (pays up to " +
                        std::to_string(AFKIncome::MaxOfflineSeconds / 60) + " min)");
    }
    if (GetGameObject().ActiveSelf())
    {
        OnEnable(); // already showing: refresh the triple offer
    }
    GetGameObject().SetActive(true);
    ClaimBack(engine::Action::Bind(this, &AFKIncomeUI::Collect)); // the back key collects plainly
}

// The first activation, before the first frame: wire the buttons.
void AFKIncomeUI::Awake()
{
    assert(m_CollectX3 &&
           "AFKIncomeUI needs its triple-collect button: SetCollectX3 when the screen is assembled");
    assert(m_Close && "AFKIncomeUI needs its plain collect button: SetClose when the screen is assembled");
    assert(m_CoinsPanel &&
           "AFKIncomeUI needs the HUD coin counter: SetCoinsPanel when the screen is assembled");
    m_CollectX3->Init(m_CoinsPanel.Get());
    // Bound to Close, not Collect: the button has already credited the triple reward, and Collect
    // would add the plain income on top.
    m_CollectX3->Rewarded.Subscribe(this, &AFKIncomeUI::Close);
    m_Close->OnClick.Subscribe(this, &AFKIncomeUI::Collect);
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->ClearingProgress.Subscribe(this, &AFKIncomeUI::OnClearingProgress);
        save->SavingOnLeave.Subscribe(this, &AFKIncomeUI::OnLeaving);
    }
}

void AFKIncomeUI::OnLeaving()
{
    // m_Income keeps its value after the panel closes, so without this test each later pause would
    // credit the same income again.
    if (!GetGameObject().ActiveSelf())
    {
        return;
    }
    Collect(); // the plain amount, once; the save then measures from now
    if (CoinsPanel* coins = m_CoinsPanel.Get())
    {
        coins->CreditPending();
    }
}

void AFKIncomeUI::OnClearingProgress()
{
    // Close is bypassed on purpose, since it would run m_OnCollect. The back key still has to be
    // given up here, with the same binding that Show claimed.
    ReleaseBack(engine::Action::Bind(this, &AFKIncomeUI::Collect));
    GetGameObject().SetActive(false);
}

void AFKIncomeUI::OnEnable()
{
    m_CollectX3->UpdateView(CollectX3Button::TripleReward(m_Income));
}

void AFKIncomeUI::Collect()
{
    if (CoinsPanel* coins = m_CoinsPanel.Get())
    {
        coins->AddCoins(m_Income);
    }
    else if (CoinsSystem* balance = CoinsSystem::Instance())
    {
        balance->AddCoins(m_Income); // the counter is gone: credit at once rather than lose it
    }
    Close();
}

void AFKIncomeUI::Close()
{
    ReleaseBack(engine::Action::Bind(this, &AFKIncomeUI::Collect));
    if (m_OnCollect)
    {
        // Works on a copy, because the callback may call Show, which assigns m_OnCollect while it
        // is still running.
        const engine::Action onCollect = m_OnCollect;
        onCollect();
    }
    GetGameObject().SetActive(false);
}

} // namespace game
