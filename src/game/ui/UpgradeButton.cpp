/*
 * Keeps one upgrade button's look, texts and position in step with the coins, the upgrades and the
 * level flow. Coin, world and purchase events lead to UpdateView, which reads the upgrade afresh
 * and touches the look and texts only where they differ from what was last shown. A tap runs
 * Upgrade, where the upgrade system's answer, not the displayed look, decides between effect and
 * shake. Level start and level end run Activate, which slides the button. Shakes and slides both
 * work from the resting position that Start records.
 */
#include "game/ui/UpgradeButton.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/LongExtensions.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/GameController.h"
#include "game/flow/WorldsController.h"

#include <cassert>
#include <string>

namespace game
{

namespace
{
// One upgrade's state in a form shared by all three kinds, so that UpdateView needs no switch on
// the type. The defaults are what ViewOf returns for a value outside the enum.
struct UpgradeView
{
    bool Max = false;
    std::uint64_t Price = 0;
    std::int32_t Level = 1;
};

UpgradeView ViewOf(UpgradeSystem& upgrades, UpgradeButton::Type type)
{
    switch (type)
    {
    case UpgradeButton::Type::Speed:
        return {upgrades.SpeedMax(), upgrades.SpeedPrice(), upgrades.SpeedLevel()};
    case UpgradeButton::Type::Workers:
        return {upgrades.WorkersMax(), upgrades.WorkersPrice(), upgrades.WorkersLevel()};
    case UpgradeButton::Type::Strength:
        return {upgrades.StrengthMax(), upgrades.StrengthPrice(), upgrades.StrengthLevel()};
    }
    return {};
}
} // namespace

void UpgradeButton::Start()
{
    assert(m_Price && m_Level && m_CanUpgrade && m_Back && m_UpgradeFX &&
           "UpgradeButton needs its price and level texts, marker, background and effect");
    ScalableButton::Start();
    if (CoinsSystem* coins = CoinsSystem::Instance())
    {
        coins->CoinsCountChanged.Subscribe(this, &UpgradeButton::OnCoinsChanged);
    }
    if (GameController* controller = GameController::Instance())
    {
        controller->LevelStarted.Subscribe(this, &UpgradeButton::OnLevelStarted);
        controller->LevelPassed.Subscribe(this, &UpgradeButton::OnLevelPassed);
    }
    if (WorldsController* worlds = WorldsController::Instance())
    {
        worlds->WorldChanged.Subscribe(this, &UpgradeButton::UpdateView);
    }
    // The first refresh fills the texts and corrects the authored look if the upgrade cannot be
    // bought now.
    UpdateView();
    OnClick.Subscribe(this, &UpgradeButton::Upgrade);
    // The resting place has to be read before anything moves the button: Activate and EndShake
    // both return to these values, which are 0 until now.
    m_StartX = Rect().AnchoredPosition().x;
    m_StartY = Rect().AnchoredPosition().y;
    // Subscribes only to the event of this button's own kind; Upgrade relies on it to refresh the
    // level and price after a purchase.
    if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
    {
        switch (m_Type)
        {
        case Type::Speed:
            upgrades->SpeedUpgraded.Subscribe(this, &UpgradeButton::UpdateView);
            break;
        case Type::Workers:
            upgrades->WorkersUpgraded.Subscribe(this, &UpgradeButton::UpdateView);
            break;
        case Type::Strength:
            upgrades->StrengthUpgraded.Subscribe(this, &UpgradeButton::UpdateView);
            break;
        }
    }
}

engine::ui::RectTransform& UpgradeButton::Rect()
{
    if (!m_Rect)
    {
        m_Rect = GetComponent<engine::ui::RectTransform>();
        assert(m_Rect && "UpgradeButton needs a RectTransform on its object");
    }
    return *m_Rect;
}

void UpgradeButton::DoStateTransition(engine::ui::SelectionState state, bool instant)
{
    // A button that cannot upgrade neither shrinks nor clicks; its click still fires.
    if (m_LastCanUpgrade)
    {
        ScalableButton::DoStateTransition(state, instant);
    }
}

void UpgradeButton::UpdateView()
{
    UpgradeSystem* upgrades = UpgradeSystem::Instance();
    CoinsSystem* coins = CoinsSystem::Instance();
    // With either system missing the button keeps whatever it showed before.
    if (upgrades == nullptr || coins == nullptr)
    {
        return;
    }
    const UpgradeView view = ViewOf(*upgrades, m_Type);
    // Having exactly the price is enough: with a price of 100, 100 coins can buy and 99 cannot. At
    // the maximum the price no longer matters.
    const bool can = view.Price <= coins->Coins() && !view.Max;
    // Acting only on a change keeps a run of coin events from restarting the scale tween each
    // time.
    if (can != m_LastCanUpgrade)
    {
        m_CanUpgrade->SetActive(can);
        m_Back->SetSprite(can ? m_CanUpgradeBack : m_CantUpgradeBack);
        m_Price->SetMaterial(can ? m_CanUpgradePriceMat : m_CantUpgradePriceMat);
        engine::Engine::Current().Tweens().Scale(GetGameObject(), glm::vec3(can ? 1.0f : CantUpgradeScale),
                                                 LookSeconds);
        m_LastCanUpgrade = can;
    }
    // The ids of the text objects are part of the comparison, so replacing a text widget forces a
    // rewrite even when the numbers are the same. m_ShownTexts starts empty, which makes the first
    // refresh always write.
    const ShownTexts texts{m_Level.Id(), m_Price.Id(), view.Level, view.Price, view.Max};
    if (m_ShownTexts != texts)
    {
        m_Level->SetText(view.Max ? std::string("lv.MAX") : "lv." + std::to_string(view.Level));
        m_Price->SetText(view.Max ? std::string("MAX") : LongExtensions::FormatNumber(view.Price));
        m_ShownTexts = texts;
    }
    if (engine::GameObject* icon = m_PriceIcon.Get())
    {
        icon->SetActive(!view.Max);
    }
}

void UpgradeButton::OnCoinsChanged(std::uint64_t)
{
    UpdateView();
}

bool UpgradeButton::TryUpgrade()
{
    UpgradeSystem* upgrades = UpgradeSystem::Instance();
    if (upgrades == nullptr)
    {
        return false;
    }
    switch (m_Type)
    {
    case Type::Speed:
        return upgrades->TryUpgradeSpeed();
    case Type::Workers:
        return upgrades->TryUpgradeWorkers();
    case Type::Strength:
        return upgrades->TryUpgradeStrength();
    }
    return false;
}

// Also runs for a tap on an unaffordable button, since DoStateTransition holds back only the press
// animation.
void UpgradeButton::Upgrade()
{
    if (TryUpgrade())
    {
        m_UpgradeFX->Play(true);
        return;
    }
    EndShake();
    m_Shake = engine::ui::DOShakeAnchorPos(Rect(), ShakeSeconds, {ShakeStrength, 0.0f}, ShakeVibrato, true);
}

void UpgradeButton::EndShake()
{
    if (!m_Shake.IsActive())
    {
        return;
    }
    // Killing the tween can leave the button off centre: with a resting x of 200 and a shake
    // caught at 217, the lines below put it back at 200.
    m_Shake.Kill();
    engine::ui::RectTransform& rect = Rect();
    // Only x is restored. The current y is kept, because a slide may be part of the way through.
    rect.SetAnchoredPosition({m_StartX, rect.AnchoredPosition().y});
}

// Slides to the resting height or to HiddenFactor times it: a resting y of 100 gives -275 when
// hidden. A running shake is ended first, as it would write x against the slide.
void UpgradeButton::Activate(bool active)
{
    EndShake();
    const float factor = active ? 1.0f : HiddenFactor;
    engine::ui::DOAnchorPos(Rect(), {m_StartX, factor * m_StartY}, SlideSeconds);
}

void UpgradeButton::OnLevelStarted()
{
    Activate(true);
}

void UpgradeButton::OnLevelPassed()
{
    Activate(false);
}

} // namespace game
