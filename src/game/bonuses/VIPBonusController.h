#pragma once
// VIPBonusController: the VIP character, a service on the character's own
// object in the 3D scene. Hidden until the scheduler calls Show.
//
// - Show(): the bag is reset (carried scale, its place in the hands), the bag
//   and the tap button are shown, and the character walks along world x from
//   wherever it stands to WaitingX in WalkInDuration; there it idles with a
//   WaitDuration countdown, then walks away (Hide) to AwayX and deactivates.
// - A tap (the button's click, Claim) stops the walk where it is, hides the
//   button (one claim per show), plays the money effect MoneyEffectDelay later
//   in real time and throws the bag into the truck in BagFlightDuration; when
//   it lands the reward, worked out at that moment, is credited through the
//   HUD coin counter and the character walks away.
// - Reward(): 10^world x level number x 0.6 x (Workers x Strength x 16), in
//   single precision from left to right, at least MinReward.
// The walk-in is a routine on the character; the walks, the countdown and the
// bag's flight are game-time tweens.

#include "engine/animation/Animator.h"
#include "engine/event/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Singleton.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace game
{

class CoinsPanel;

class VIPBonusController : public Singleton<VIPBonusController>
{
public:
    static constexpr float WalkInDuration = 7.0f;
    static constexpr float WalkOutDuration = 7.0f;
    static constexpr float WaitDuration = 30.0f;
    static constexpr float WaitingX = -0.5f;
    static constexpr float AwayX = -5.0f;
    static constexpr float MoneyEffectDelay = 0.4f;
    static constexpr float BagFlightDuration = 1.0f;
    static constexpr float BagFlightKof = 0.25f;
    static constexpr glm::vec3 BagCarriedScale{2.5f, 3.0f, 3.0f};
    static constexpr float MinReward = 5.0f;

    // The bag's value for these levels, in single precision.
    static std::uint64_t RewardFor(std::int32_t worldIndex, std::int32_t levelNumber,
                                   std::int32_t workersLevel, std::int32_t strengthLevel);

    // The character's own flag: true from Show until the walk-out has ended.
    bool Shown() const { return GetGameObject().ActiveSelf(); }
    // The bag's value now.
    std::uint64_t Reward() const;

    void Show();
    // Gives the bag; does nothing once it was given in this show.
    void Claim();
    // Raised when a claim is taken (once per show), as the bag starts its flight.
    engine::Event<> Claimed;

    // ---- Authored.
    void SetAnimator(engine::Animator* animator) { m_Animator = animator; }
    void SetBag(engine::GameObject* bag) { m_Bag = bag; }
    void SetTruck(engine::GameObject* truck) { m_Truck = truck; }
    void SetMoneyGatheringFX(engine::ParticleSystem* effect) { m_MoneyGatheringFX = effect; }
    void SetFill(engine::ui::Image* fill) { m_Fill = fill; }
    void SetFillBack(engine::GameObject* display) { m_FillBack = display; }
    void SetButton(engine::ui::Button* button) { m_Button = button; }
    void SetCoinsPanel(CoinsPanel* panel);

    engine::ui::Button* Button() const { return m_Button.Get(); }
    engine::GameObject* Bag() const { return m_Bag.Get(); }
    engine::GameObject* FillBack() const { return m_FillBack.Get(); }
    engine::Animator* Animator() const { return m_Animator.Get(); }

protected:
    void OnAwake() override;
    void Hide();

private:
    engine::Routine DoShow();
    void Click();
    void OnWaitEnded();
    void OnBagArrived();
    void PlayState(const char* state);

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::GameObject> m_Bag;
    engine::Ref<engine::GameObject> m_Truck;
    engine::Ref<engine::ParticleSystem> m_MoneyGatheringFX;
    engine::Ref<engine::ui::Image> m_Fill;
    engine::Ref<engine::GameObject> m_FillBack;
    engine::Ref<engine::ui::Button> m_Button;
    engine::Ref<CoinsPanel> m_CoinsPanel;
    glm::vec3 m_BagStartPosition{0.0f};
};

} // namespace game
