/*
 * Drives one world's icon on the map from the world list, the coin balance and the AFK income.
 * UpdateView sets the whole look and, for a next world that can be unlocked with animation, leaves
 * the last part to the PrepareUnlock routine. Taps go out as events, and the listener answers by
 * calling back into the icon to shrink, shake or hide something. Start has to run first, since it
 * checks the widgets and makes the subscriptions.
 */
#include "game/ui/WorldMapIcon.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/economy/AFKIncome.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/LongExtensions.h"
#include "game/flow/WorldsController.h"

#include <cassert>

namespace game
{

namespace
{
// Scales the Y axis of an object to `y`, keeping its X and Z.
void ScaleY(engine::GameObject& object, float y, float seconds)
{
    const glm::vec3 scale = object.GetTransform().LocalScale();
    engine::Engine::Current().Tweens().Scale(object, {scale.x, y, scale.z}, seconds);
}
} // namespace

void WorldMapIcon::Start()
{
    assert(m_WorldIcon && m_Lock && m_Hint && m_OpenCost && m_OpenDollarIcon && m_Income && m_Unlock &&
           m_ChangeWorldButton && m_CurrentWorldMark && "WorldMapIcon needs all its widgets");
    m_Unlock->OnClick.Subscribe(this, &WorldMapIcon::UnlockClick);
    m_ChangeWorldButton->OnClick.Subscribe(this, &WorldMapIcon::ChangeWorld);
    if (CoinsSystem* coins = CoinsSystem::Instance())
    {
        coins->CoinsCountChanged.Subscribe(this, &WorldMapIcon::OnCoinsCountChanged);
    }
}

// The new balance is ignored because ShowAffordability reads it again from CoinsSystem, so
// UpdateView can share the same path.
void WorldMapIcon::OnCoinsCountChanged(std::uint64_t)
{
    ShowAffordability();
}

void WorldMapIcon::ShowAffordability()
{
    engine::ui::Image* back = m_UnlockBack.Get();
    const WorldsController* worlds = WorldsController::Instance();
    const WorldData* next = worlds != nullptr ? worlds->NextData() : nullptr;
    // Only the next world's icon has a price to compare; on the others the button's back keeps its
    // last sprite.
    if (back == nullptr || next == nullptr || next->Name != m_WorldName)
    {
        return;
    }
    const CoinsSystem* coins = CoinsSystem::Instance();
    // An exact balance is enough: 500 coins cover a price of 500, 499 do not. Without a coins
    // system the price counts as not covered.
    const bool affordable = coins != nullptr && coins->Coins() >= next->OpenCost;
    back->SetSprite(affordable ? m_CanUnlockBack : m_CantUnlockBack);
}

bool WorldMapIcon::CurrentWorld() const
{
    const WorldsController* worlds = WorldsController::Instance();
    return worlds != nullptr && worlds->CurrentData().Name == m_WorldName;
}

bool WorldMapIcon::NextWorld() const
{
    const WorldsController* worlds = WorldsController::Instance();
    const WorldData* next = worlds != nullptr ? worlds->NextData() : nullptr;
    return next != nullptr && next->Name == m_WorldName;
}

std::string WorldMapIcon::HintText(std::uint64_t openCost)
{
    return "Complete the world before\nto unlock it for " +
           (openCost == 0 ? std::string("free") : "<sprite=0> " + LongExtensions::FormatNumber(openCost));
}

void WorldMapIcon::UpdateView(bool open, bool withAnimation)
{
    WorldsController* worlds = WorldsController::Instance();
    const bool next = NextWorld();
    const bool unlockable = next && worlds != nullptr && worlds->CanUnlockNextWorld();

    m_WorldIcon->SetSprite(open || next ? m_Open : m_Close);

    engine::GameObject& unlock = m_Unlock->GetGameObject();
    // The button stays hidden here while the padlock and hint remain, because PrepareUnlock swaps
    // them once the padlock animation has played.
    if (withAnimation && unlockable)
    {
        m_Lock->GetGameObject().SetActive(true);
        m_Hint->SetActive(true);
        unlock.SetActive(false);
        StartRoutine(PrepareUnlock());
    }
    else
    {
        // PrepareUnlock and ShrinkUnlockButton can leave the button's Y scale at 0, which would
        // keep it invisible even when active.
        unlock.GetTransform().SetLocalScale(glm::vec3(1.0f));
        m_Lock->GetGameObject().SetActive(next);
        m_Hint->SetActive(next && !unlockable);
        unlock.SetActive(unlockable);
    }

    // No null check on worlds is needed: NextWorld returns true only when the controller exists.
    const WorldData* nextData = next ? worlds->NextData() : nullptr;
    if (nextData != nullptr && nextData->OpenCost != 0)
    {
        m_OpenCost->SetText(LongExtensions::FormatNumber(nextData->OpenCost));
        m_OpenDollarIcon->GetGameObject().SetActive(true);
    }
    else
    {
        m_OpenCost->SetText("Free");
        m_OpenDollarIcon->GetGameObject().SetActive(false);
    }
    if (m_HintText && nextData != nullptr)
    {
        m_HintText->SetText(HintText(nextData->OpenCost));
    }

    ShowAffordability();
    m_CurrentWorldMark->SetActive(CurrentWorld());
    // Undoes HideCurrentMark, which flattens the mark to a Y scale of 0.
    m_CurrentWorldMark->GetTransform().SetLocalScale(glm::vec3(1.0f));

    // The end of the animation does not switch this back on; that takes another UpdateView with
    // withAnimation false.
    m_ChangeWorldButton->SetInteractable(open && !withAnimation);

    m_Income->GetGameObject().SetActive(open);
    const AFKIncome* income = AFKIncome::Instance();
    const std::uint64_t perSecond = income != nullptr ? income->GetIncome(m_WorldName) : 0;
    m_Income->SetText("<size=60>Awerage Incomes</size>\n<sprite=0> " +
                      LongExtensions::FormatNumber(perSecond) + "/s");
}

engine::Routine WorldMapIcon::PrepareUnlock()
{
    m_Lock->Play(UnlockState);
    co_await engine::WaitForSeconds(UnlockAnimationSeconds);
    m_Lock->GetGameObject().SetActive(false);
    engine::GameObject& unlock = m_Unlock->GetGameObject();
    unlock.SetActive(true);
    // Flattened before the tween starts, so the button grows from nothing; ScaleY then reads X and
    // Z as 1 and keeps them.
    unlock.GetTransform().SetLocalScale({1.0f, 0.0f, 1.0f});
    ScaleY(unlock, 1.0f, GrowSeconds);
    ScaleY(*m_Hint, 0.0f, GrowSeconds);
}

void WorldMapIcon::UnlockClick()
{
    // The tap itself changes nothing on the icon. The bound action travels with the event, and the
    // button shrinks only if the listener runs it.
    UnlockClicked.Raise(this, engine::Action::Bind(this, &WorldMapIcon::ShrinkUnlockButton));
}

void WorldMapIcon::ShrinkUnlockButton()
{
    ScaleY(m_Unlock->GetGameObject(), 0.0f, GrowSeconds);
}

void WorldMapIcon::RefuseUnlock()
{
    auto* rect = m_Unlock->GetComponent<engine::ui::RectTransform>();
    // Taps during a running shake are dropped, since a second shake would start from a displaced
    // position.
    if (rect == nullptr || m_RefuseShake.IsActive())
    {
        return;
    }
    m_RefuseShake = engine::ui::DOShakeAnchorPos(*rect, RefuseShakeSeconds, {RefuseShakeStrength, 0.0f},
                                                 RefuseShakeVibrato, true);
}

void WorldMapIcon::ChangeWorld()
{
    ChangeWorldClicked.Raise(this);
}

void WorldMapIcon::HideCurrentMark()
{
    ScaleY(*m_CurrentWorldMark, 0.0f, MarkShrinkSeconds);
}

} // namespace game
