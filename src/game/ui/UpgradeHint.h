#pragma once
// UpgradeHint: the first minute's pointer. In a new game (no upgrade bought in
// any world, only the first world open, as found when it starts) a pulsing
// hand points at the first upgrade button that can buy, until the player buys
// any upgrade; then it is gone for good. It follows the button (which slides
// out while the win screen is up) and hides while none can buy.
//
// Widgets (set when the HUD is assembled): the three upgrade buttons, in
// order, and the hand (a rectangle in the buttons' parent).

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <array>

namespace game
{

class UpgradeButton;

class UpgradeHint : public engine::Component
{
public:
    // The hand's place over the button's centre, and its pulse.
    static constexpr glm::vec2 Offset{60.0f, 150.0f};
    static constexpr float PulseScale = 0.15f;
    static constexpr float PulsesPerSecond = 1.5f;

    void SetButtons(const std::array<UpgradeButton*, 3>& buttons);
    void SetHand(engine::ui::RectTransform* hand) { m_Hand = hand; }

    // True while the hint still waits for the first purchase.
    bool Waiting() const { return m_Waiting; }
    // The button the hand points at now, or null.
    UpgradeButton* Target() const { return m_Target.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    void OnUpgraded();
    static bool NewGame();

    std::array<engine::Ref<UpgradeButton>, 3> m_Buttons;
    engine::Ref<engine::ui::RectTransform> m_Hand;
    engine::Ref<UpgradeButton> m_Target;
    bool m_Waiting = false;
};

} // namespace game
