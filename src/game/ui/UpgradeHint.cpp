/*
 * Drives a hand that points a new player at an upgrade button. Start decides once, through
 * NewGame, whether the hint is needed, and listens for purchases only in that case. While it
 * waits, Update chooses the target again every frame and moves and pulses the hand. The first
 * purchase reaches OnUpgraded, which clears m_Waiting and ends the subscriptions, so Update then
 * returns at once.
 */
#include "game/ui/UpgradeHint.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/WorldsController.h"
#include "game/ui/UpgradeButton.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace game
{

void UpgradeHint::SetButtons(const std::array<UpgradeButton*, 3>& buttons)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        m_Buttons[i] = buttons[i];
    }
}

// Answers false when a system is missing, so the hint stays off if progress cannot be read.
// Upgrades are checked in every world, and a count of 0 means nothing bought.
bool UpgradeHint::NewGame()
{
    const WorldsController* worlds = WorldsController::Instance();
    const UpgradeSystem* upgrades = UpgradeSystem::Instance();
    if (worlds == nullptr || upgrades == nullptr || worlds->LastOpenWorldIndex() > 0)
    {
        return false;
    }
    for (const UpgradeSystem::WorldUpgradeState& world : upgrades->WorldsUpgrade())
    {
        if (world.Speed > 0 || world.Workers > 0 || world.Strength > 0)
        {
            return false;
        }
    }
    return true;
}

void UpgradeHint::Start()
{
    m_Waiting = NewGame();
    if (m_Waiting)
    {
        if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
        {
            upgrades->SpeedUpgraded.Subscribe(this, &UpgradeHint::OnUpgraded);
            upgrades->WorkersUpgraded.Subscribe(this, &UpgradeHint::OnUpgraded);
            upgrades->StrengthUpgraded.Subscribe(this, &UpgradeHint::OnUpgraded);
        }
    }
    // Hidden whether or not the hint is needed; Update is what shows it.
    if (engine::ui::RectTransform* hand = m_Hand.Get())
    {
        hand->GetGameObject().SetActive(false);
    }
}

void UpgradeHint::OnUpgraded()
{
    m_Waiting = false;
    m_Target = nullptr;
    if (engine::ui::RectTransform* hand = m_Hand.Get())
    {
        hand->GetGameObject().SetActive(false);
    }
    // This runs from inside one of these three events, so they have to allow a handler to
    // unsubscribe during the call.
    if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
    {
        upgrades->SpeedUpgraded.Unsubscribe(this, &UpgradeHint::OnUpgraded);
        upgrades->WorkersUpgraded.Unsubscribe(this, &UpgradeHint::OnUpgraded);
        upgrades->StrengthUpgraded.Unsubscribe(this, &UpgradeHint::OnUpgraded);
    }
}

void UpgradeHint::Update()
{
    engine::ui::RectTransform* hand = m_Hand.Get();
    if (!m_Waiting || hand == nullptr)
    {
        return;
    }
    UpgradeButton* target = nullptr;
    // Array order is the priority: the first active button that can buy wins, even if later ones
    // can too.
    for (const engine::Ref<UpgradeButton>& ref : m_Buttons)
    {
        UpgradeButton* button = ref.Get();
        if (button != nullptr && button->GetGameObject().ActiveInHierarchy() && button->LastCanUpgrade())
        {
            target = button;
            break;
        }
    }
    m_Target = target;
    hand->GetGameObject().SetActive(target != nullptr);
    if (target == nullptr)
    {
        return;
    }
    const engine::ui::RectTransform* rect = target->GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (rect != nullptr)
    {
        // Adding anchored positions works because the hand shares the buttons' parent. A button at
        // (200, -300) puts the hand at (260, -150).
        hand->SetAnchoredPosition(rect->AnchoredPosition() + Offset);
    }
    const double t = engine::Engine::Current().GetTime().RealTime();
    // The scale swings between 0.85 and 1.15, one full pulse every two thirds of a second; at t =
    // 1/6 s the sine is 1 and the scale 1.15. The phase stays in double until after the sine, so
    // it remains smooth at large times.
    const float pulse =
        1.0f + PulseScale * static_cast<float>(std::sin(t * PulsesPerSecond * 2.0 * glm::pi<double>()));
    hand->GetTransform().SetLocalScale(glm::vec3(pulse));
}

} // namespace game
