/*
 * Shows the balance and holds each reward back until its label animation has played. AddCoins puts
 * an entry in the pending list and starts a delayed call that finds it again by id; Credit then
 * moves that one amount into the balance, whose change event comes back to refresh the text.
 * CreditPending empties the whole list early and cancels the calls. An entry leaves the list
 * before its coins are added, which is what keeps a reward from being paid twice.
 */
#include "game/ui/CoinsPanel.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"
#include "game/device/AudioSystem.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/LongExtensions.h"
#include "game/persistence/SaveSystem.h"

#include <algorithm>
#include <cassert>

namespace game
{

// The cached rectangle, the shown balance and the pending list keep their defaults, so the copy
// looks its rectangle up again and shows its first balance without a pop.
CoinsPanel::CoinsPanel(const CoinsPanel& other)
    : engine::Component(other), m_Text(other.m_Text), m_MoneyCircleFX(other.m_MoneyCircleFX),
      m_AddedMoney(other.m_AddedMoney), m_CoinIcon(other.m_CoinIcon), m_Btn(other.m_Btn),
      m_AddedMoneyStartPos(other.m_AddedMoneyStartPos)
{
}

void CoinsPanel::Start()
{
    assert(m_Text && "CoinsPanel needs its counter text: SetText when the HUD is assembled");
    assert(m_AddedMoney && "CoinsPanel needs its plus label: SetAddedMoney when the HUD is assembled");
    assert(m_MoneyCircleFX && "CoinsPanel needs its money burst: SetMoneyCircleFX when the HUD is assembled");
    assert(m_Btn && "CoinsPanel needs its button: SetButton when the HUD is assembled");

    m_Btn->OnClick.Subscribe(this, &CoinsPanel::OnCoinsClick);
    if (CoinsSystem* coins = CoinsSystem::Instance())
    {
        coins->CoinsCountChanged.Subscribe(this, &CoinsPanel::OnCoinsCountChanged);
        // The event only reports later changes, so the present balance is shown by hand.
        OnCoinsCountChanged(coins->Coins());
    }
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->SavingOnLeave.Subscribe(this, &CoinsPanel::CreditPending);
    }
    // Read before any reward has moved the label, since AddCoins returns it to this place each
    // time.
    m_AddedMoneyStartPos = AddedRect().AnchoredPosition();
}

engine::ui::RectTransform& CoinsPanel::AddedRect()
{
    if (!m_AddedRect)
    {
        m_AddedRect = m_AddedMoney->GetGameObject().GetComponent<engine::ui::RectTransform>();
        assert(m_AddedRect && "CoinsPanel's plus label needs a RectTransform on its object");
    }
    return *m_AddedRect;
}

void CoinsPanel::OnCoinsCountChanged(std::uint64_t count)
{
    m_Text->SetText(LongExtensions::FormatNumber(count));
    // Only growth pops the icon: going from 100 to 150 does, spending down to 60 just changes the
    // text. The first balance shown never pops, having nothing to be compared with.
    if (m_Shown && count > m_ShownCoins)
    {
        PopCoin();
    }
    m_ShownCoins = count;
    m_Shown = true;
}

void CoinsPanel::PopCoin()
{
    engine::GameObject* icon = m_CoinIcon.Get();
    if (icon == nullptr)
    {
        return;
    }
    engine::TweenManager& tweens = engine::Engine::Current().Tweens();
    // A pop cut short leaves the icon partly enlarged. Without the reset to 1, the next one would
    // start from that size and swing back to it, so quick gains would leave the icon too big.
    tweens.KillTweensOf(*icon);
    icon->GetTransform().SetLocalScale(glm::vec3(1.0f));
    tweens.Scale(*icon, glm::vec3(CoinPopScale), CoinPopSeconds)
        .SetLoops(2, engine::LoopType::Yoyo) // there and back
        .SetRealTime();
}

void CoinsPanel::AddCoins(std::uint64_t count)
{
    engine::Engine& engine = engine::Engine::Current();
    std::string added(1, '+');
    added += LongExtensions::FormatNumber(count);
    m_AddedMoney->SetText(std::move(added));

    engine::GameObject& label = m_AddedMoney->GetGameObject();
    label.SetActive(true);
    engine::ui::RectTransform& rect = AddedRect();
    // An earlier reward leaves the label slid away and scaled to zero, so both are restored before
    // it is shown again.
    rect.SetAnchoredPosition(m_AddedMoneyStartPos);
    label.GetTransform().SetLocalScale(glm::vec3(1.0f));
    m_MoneyCircleFX->Play(true);

    // The label may be destroyed during the hold, so the call keeps a checked reference, not the
    // plain one.
    const engine::Ref<engine::ui::RectTransform> rectRef = &rect;
    engine.Tweens().DelayedCall(
        LabelHoldSeconds,
        [rectRef]
        {
            engine::ui::RectTransform* target = rectRef.Get();
            if (target == nullptr)
            {
                return;
            }
            engine::Engine::Current()
                .Tweens()
                .Scale(target->GetGameObject(), glm::vec3(0.0f), LabelLeaveSeconds)
                .SetRealTime();
            engine::ui::DOAnchorPos(*target, LabelLeavePosition, LabelLeaveSeconds).SetRealTime();
        },
        true, this);

    // The credit is its own real-time call rather than the label tween's
    // completion: the label is shared by every call and its tweens may be
    // killed, the credit must land exactly once anyway. It is kept in the
    // pending list so that leaving the app credits it at once.
    const std::uint32_t id = m_NextCreditId++;
    const engine::Ref<CoinsPanel> self = this;
    const engine::Tween call = engine.Tweens().DelayedCall(
        LabelHoldSeconds + LabelLeaveSeconds,
        [self, id]
        {
            if (CoinsPanel* panel = self.Get())
            {
                panel->Credit(id);
            }
        },
        true);
    m_Pending.push_back({id, count, call});
}

void CoinsPanel::Credit(std::uint32_t id)
{
    // Searched by id because positions in the list shift as other credits land or are paid early.
    const auto it = std::find_if(m_Pending.begin(), m_Pending.end(),
                                 [id](const PendingCredit& credit) { return credit.Id == id; });
    if (it == m_Pending.end())
    {
        return; // already credited on leaving
    }
    // The count is copied and the entry erased before the balance changes: a handler of that
    // change may call AddCoins, which can reallocate the list and invalidate the iterator.
    const std::uint64_t count = it->Count;
    m_Pending.erase(it);
    if (CoinsSystem* coins = CoinsSystem::Instance())
    {
        coins->AddCoins(count);
    }
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->RequestSave(); // a reward that landed is not lost to a crash
    }
    AudioSystem* audio = AudioSystem::Instance();
    // A credit of zero coins lands silently.
    if (audio != nullptr && count > 0)
    {
        audio->PlayCoin(); // the coins land in the counter
    }
}

void CoinsPanel::CreditPending()
{
    if (m_Pending.empty())
    {
        return;
    }
    // Taken out first: a balance handler may add coins again.
    std::vector<PendingCredit> pending;
    pending.swap(m_Pending);
    std::uint64_t sum = 0;
    for (PendingCredit& credit : pending)
    {
        credit.Call.Kill();
        // Waiting rewards are paid as one sum, so 50 and 200 reach the balance as a single 250.
        // The addition saturates, so a huge total stays at the maximum and does not wrap round to
        // a small one.
        sum = SaturatingAdd(sum, credit.Count);
    }
    if (CoinsSystem* coins = CoinsSystem::Instance())
    {
        coins->AddCoins(sum);
    }
}

std::uint64_t CoinsPanel::PendingCoins() const
{
    std::uint64_t sum = 0;
    for (const PendingCredit& credit : m_Pending)
    {
        sum = SaturatingAdd(sum, credit.Count);
    }
    return sum;
}

void CoinsPanel::OnApplicationPause(bool paused)
{
    if (paused)
    {
        // The save service's SavingOnLeave may have come first; the list is then empty and this
        // does nothing.
        CreditPending();
    }
}

void CoinsPanel::OnApplicationQuit()
{
    CreditPending();
}

void CoinsPanel::OnDestroy()
{
    // The delayed calls reach the panel through a checked reference and do nothing once it is
    // gone, so this is the last chance to pay them.
    CreditPending();
}

} // namespace game
