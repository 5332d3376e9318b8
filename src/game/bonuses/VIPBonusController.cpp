/*
 * Takes the character through one visit: Show resets what the last visit changed and starts
 * DoShow, which walks it in and starts the countdown. From there either OnWaitEnded or a claim
 * leads to Hide, and the end of the walk-out deactivates the object. Two active flags carry the
 * state: the character's own says whether a visit is on, and the button's says whether the bag can
 * still be claimed. Tweens are stopped by target, so those on the character, the fill image and
 * the bag are killed separately.
 */
#include "game/bonuses/VIPBonusController.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/bonuses/FillCountdown.h"
#include "game/crew/BizierExtensions.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/Money.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/ui/CoinsPanel.h"

#include <glm/gtc/quaternion.hpp>

namespace game
{

namespace
{
constexpr float RewardLevelFactor = 0.6f;
constexpr std::int32_t RewardUpgradeFactor = 16;
constexpr float FacingIn = 90.0f; // degrees about y: facing +x, the way in
constexpr float FacingOut = -90.0f;

glm::quat Facing(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}
} // namespace

std::uint64_t VIPBonusController::RewardFor(std::int32_t worldIndex, std::int32_t levelNumber,
                                            std::int32_t workersLevel, std::int32_t strengthLevel)
{
    // Multiplied as integers before the cast, so Workers x Strength has to stay below 134,217,728
    // for the product with 16 to fit 32 bits.
    const float upgrades = static_cast<float>(workersLevel * strengthLevel * RewardUpgradeFactor);
    // World 1, level 5, Workers 2 and Strength 3 give about 10 x 5 x 0.6 x 96 = 2880. With world 0
    // and every level at 1 the product is already about 9.6, so MinReward takes hold only when a
    // level is 0 or less.
    const float reward =
        PowerOfTen(worldIndex) * static_cast<float>(levelNumber) * RewardLevelFactor * upgrades;
    return CoinsFromFloat(reward > MinReward ? reward : MinReward);
}

std::uint64_t VIPBonusController::Reward() const
{
    const WorldsController* worlds = WorldsController::Instance();
    LevelsSystem* levels = LevelsSystem::Instance();
    UpgradeSystem* upgrades = UpgradeSystem::Instance();
    return RewardFor(worlds != nullptr ? worlds->CurrentWorldIndex() : 0,
                     levels != nullptr ? levels->TotalLevelNumber() : 1,
                     upgrades != nullptr ? upgrades->WorkersLevel() : 1,
                     upgrades != nullptr ? upgrades->StrengthLevel() : 1);
}

void VIPBonusController::SetCoinsPanel(CoinsPanel* panel)
{
    // Defined here because the header only forward-declares CoinsPanel.
    m_CoinsPanel = panel;
}

void VIPBonusController::OnAwake()
{
    GetGameObject().SetActive(false);
    if (m_Button)
    {
        m_Button->OnClick.Subscribe(this, &VIPBonusController::Click);
    }
    if (m_Bag)
    {
        // Kept from before the first flight, so that Show can put the bag back in the hands on
        // each visit.
        m_BagStartPosition = m_Bag->GetTransform().LocalPosition();
    }
}

void VIPBonusController::PlayState(const char* state)
{
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->Play(state);
    }
}

void VIPBonusController::Show()
{
    engine::TweenManager& tweens = engine::Engine::Current().Tweens();
    // What an earlier visit may still have running must not act on this one.
    tweens.KillTweensOf(GetGameObject());
    if (m_Fill)
    {
        // The countdown's target is the image, not the character, so the kill above misses it.
        // Left running, it would end in OnWaitEnded and send the new visit away early.
        tweens.KillTweensOf(*m_Fill);
    }
    if (engine::GameObject* bag = m_Bag.Get())
    {
        // Has to come before the reset, or a scale tween still running would overwrite it.
        tweens.KillTweensOf(*bag);
        bag->GetTransform().SetLocalScale(BagCarriedScale);
        bag->GetTransform().SetLocalPosition(m_BagStartPosition);
        bag->SetActive(true);
    }
    if (m_Button)
    {
        m_Button->GetGameObject().SetActive(true);
    }
    // From here Shown() is true and the button is active, so the bag can be claimed during the
    // walk-in too.
    GetGameObject().SetActive(true);
    PlayState("Walk");
    // A DoShow still waiting from an earlier visit would otherwise go on to start a second
    // countdown.
    StopAllRoutines();
    StartRoutine(DoShow());
}

engine::Routine VIPBonusController::DoShow()
{
    GetTransform().SetLocalRotation(Facing(FacingIn));
    // The duration is fixed, so the pace depends on the starting point: from AwayX it is 4.5 units
    // in 7 seconds.
    co_await engine::Engine::Current().Tweens().MoveX(GetGameObject(), WaitingX, WalkInDuration);
    PlayState("Idle");
    if (m_FillBack)
    {
        m_FillBack->SetActive(true);
    }
    FillCountdown(m_Fill, WaitDuration)
        .OnComplete(engine::Action::Bind(this, &VIPBonusController::OnWaitEnded));
}

void VIPBonusController::OnWaitEnded()
{
    Hide();
}

void VIPBonusController::Hide()
{
    if (m_FillBack)
    {
        m_FillBack->SetActive(false);
    }
    GetTransform().SetLocalRotation(Facing(FacingOut));
    PlayState("Walk");
    const engine::Ref<engine::GameObject> self(GetGameObject());
    // Deactivation waits for the end of the walk, so Shown() stays true on the way out. The
    // tween's target is the character, which lets Show cancel it when a new visit begins first.
    engine::Engine::Current()
        .Tweens()
        .MoveX(GetGameObject(), AwayX, WalkOutDuration)
        .OnComplete(engine::Action(
            [self]
            {
                if (engine::GameObject* object = self.Get())
                {
                    object->SetActive(false);
                }
            }));
}

void VIPBonusController::Click()
{
    Claim();
}

void VIPBonusController::Claim()
{
    if (!Shown() || !m_Button || !m_Button->GetGameObject().ActiveSelf())
    {
        return; // one claim per show
    }
    engine::Engine& engine = engine::Engine::Current();
    engine::TweenManager& tweens = engine.Tweens();
    tweens.KillTweensOf(GetGameObject()); // the walk halts where it is
    // This is the flag tested at the top, so further taps do nothing until Show activates the
    // button again.
    m_Button->GetGameObject().SetActive(false);

    tweens.DelayedCall(
        MoneyEffectDelay,
        [effect = m_MoneyGatheringFX]
        {
            if (engine::ParticleSystem* particles = effect.Get())
            {
                particles->Play(true);
            }
        },
        true, this);

    Claimed.Raise();

    engine::GameObject* bag = m_Bag.Get();
    if (bag == nullptr)
    {
        // With no bag to throw, the reward is paid within this same call.
        OnBagArrived();
        return;
    }
    tweens.Scale(*bag, glm::vec3(1.0f), BagFlightDuration);
    // Without a truck the bag's own position is the target, and the reward still follows when the
    // flight ends.
    const glm::vec3 truck = m_Truck ? m_Truck->GetTransform().Position() : bag->GetTransform().Position();
    BizierExtensions::DOMoveBizierVertical(*bag, truck, BagFlightDuration, false, BagFlightKof,
                                           engine::Action::Bind(this, &VIPBonusController::OnBagArrived));
}

void VIPBonusController::OnBagArrived()
{
    if (m_Bag)
    {
        m_Bag->SetActive(false);
    }
    const std::uint64_t reward = Reward();
    if (CoinsPanel* coins = m_CoinsPanel.Get())
    {
        coins->AddCoins(reward);
    }
    else if (CoinsSystem* balance = CoinsSystem::Instance())
    {
        balance->AddCoins(reward); // no counter to show it: credit at once rather than lose it
    }
    Hide();
}

} // namespace game
