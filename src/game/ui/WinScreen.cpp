/*
 * Shows the reward for a won level, pays it and leads on to the next level. Show stores the amount
 * in m_LastReward and opens the panel; Next credits that stored amount and then closes, while the
 * triple button pays by itself and reaches Close through its Rewarded event. Close starts the
 * progress animation, whose end calls OnProgressShown to open a follow-up screen and start the
 * level. Whether the panel is open is recorded only by the active flag of m_Content, which
 * OnLeaving checks before paying. The back key claimed in Show is released on both ways out, Close
 * and OnClearingProgress.
 */
#include "game/ui/WinScreen.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"
#include "game/device/AudioSystem.h"
#include "game/device/MappingController.h"
#include "game/economy/CollectX3Button.h"
#include "game/economy/LongExtensions.h"
#include "game/economy/Money.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveSystem.h"
#include "game/ui/CoinsPanel.h"
#include "game/ui/MapPanel.h"
#include "game/ui/MapScreen.h"
#include "game/ui/RateUsScreen.h"
#include "game/ui/WorldProgress.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace game
{

void WinScreen::SetCollectX3(CollectX3Button* button)
{
    m_CollectX3 = button;
}
void WinScreen::SetCoinPanel(CoinsPanel* coins)
{
    m_CoinPanel = coins;
}
void WinScreen::SetWorldProgress(WorldProgress* progress)
{
    m_WorldProgress = progress;
}
void WinScreen::SetMapScreen(MapScreen* map)
{
    m_MapScreen = map;
}
void WinScreen::SetMapPanel(MapPanel* panel)
{
    m_MapPanel = panel;
}
void WinScreen::SetRateUs(RateUsScreen* rateUs)
{
    m_RateUs = rateUs;
}

void WinScreen::Awake()
{
    assert(m_Shade && m_Content && m_Close && m_Money && m_CollectX3 && m_CoinPanel && m_Confetti &&
           m_WorldProgress && "WinScreen needs its shade, panel, buttons, texts, counter, confetti and bar");
    m_Close->OnClick.Subscribe(this, &WinScreen::Next);
    if (GameController* controller = GameController::Instance())
    {
        controller->LevelPassed.Subscribe(this, &WinScreen::Show);
    }
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->ClearingProgress.Subscribe(this, &WinScreen::OnClearingProgress);
        save->SavingOnLeave.Subscribe(this, &WinScreen::OnLeaving);
    }
    // The triple button needs the coin counter before it can pay, so it is given here, ahead of
    // any win.
    m_CollectX3->Init(m_CoinPanel.Get());
    m_CollectX3->Rewarded.Subscribe(this, &WinScreen::Close);
    m_Content->SetActive(false);
    m_Shade->SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.0f));
    // A transparent image can still catch taps, so the closed state needs the raycast flag off as
    // well as alpha 0.
    m_Shade->SetRaycastTarget(false);
}

// With workers 2, strength 3, world index 1 and level 10, p is 10, k is 48 and the reward is 10 x
// 10 x 0.05 x 48 = 240. With levels of 1, world 0 and level 1 the product is 0.4, so MinReward
// applies.
std::uint64_t WinScreen::ComputeReward(std::int32_t workersLevel, std::int32_t strengthLevel,
                                       std::int32_t worldIndex, std::int32_t levelNumber)
{
    const float p = std::pow(10.0f, static_cast<float>(worldIndex));
    // The product is formed in 64 bits, since two large levels times 8 could overflow 32.
    const auto k = static_cast<float>(static_cast<std::int64_t>(workersLevel) * strengthLevel * 8);
    // Keep the grouping: single precision rounds after each step, and another order could change
    // the truncated coin amount.
    const float r = ((p * static_cast<float>(levelNumber)) * 0.05f) * k;
    return CoinsFromFloat(std::max(static_cast<float>(MinReward), r));
}

void WinScreen::UpdateView()
{
    UpgradeSystem* upgrades = UpgradeSystem::Instance();
    WorldsController* worlds = WorldsController::Instance();
    LevelsSystem* levels = LevelsSystem::Instance();
    // Stays at the minimum if any of the three systems is missing, so the panel still has an
    // amount to pay.
    std::uint64_t reward = MinReward;
    if (upgrades != nullptr && worlds != nullptr && levels != nullptr)
    {
        reward = ComputeReward(upgrades->WorkersLevel(), upgrades->StrengthLevel(),
                               worlds->CurrentWorldIndex(), levels->TotalLevelNumber());
    }
    m_LastReward = reward;
    m_Money->SetText(LongExtensions::FormatNumber(reward) + " <sprite=0>");
    m_CollectX3->UpdateView(SaturatingMultiply(reward, 3));
}

void WinScreen::Show()
{
    // Runs before the panel opens, so it never appears with the previous win's amount, and Next
    // has the right sum to credit.
    UpdateView();
    m_Content->SetActive(true);
    m_Shade->SetRaycastTarget(true);
    m_Shade->SetColor(glm::vec4(0.0f, 0.0f, 0.0f, ShownShadeAlpha));
    ClaimBack(engine::Action::Bind(this, &WinScreen::Next)); // the back key collects plainly
    m_Confetti->SetActive(true);
    // The effect's systems may sit on the confetti object or on its children;
    // every win plays them all, not only the first.
    std::vector<engine::ParticleSystem*> systems;
    m_Confetti->GetComponentsInChildren(systems);
    for (engine::ParticleSystem* system : systems)
    {
        system->Play(false);
    }
    if (AudioSystem* audio = AudioSystem::Instance())
    {
        audio->PlayWin();
    }
}

// Meant for an open panel only: each call credits m_LastReward again. The collect button, the back
// key and OnLeaving all pay through here.
void WinScreen::Next()
{
    m_CoinPanel->AddCoins(m_LastReward);
    Close();
}

// Pays nothing itself, which lets the triple button use it after its own credit. The shade lets
// taps through from here on but stays dark until OnProgressShown fades it.
void WinScreen::Close()
{
    ReleaseBack(engine::Action::Bind(this, &WinScreen::Next));
    m_Shade->SetRaycastTarget(false);
    m_Content->SetActive(false);
    StartRoutine(m_WorldProgress->ShowProgress(engine::Action::Bind(this, &WinScreen::OnProgressShown)));
}

void WinScreen::OnLeaving()
{
    if (!Shown())
    {
        return;
    }
    Next(); // the plain reward, as a tap on Collect would
    // AddCoins goes through the coin counter, so what is still pending there has to be credited
    // now to be part of the save that follows.
    m_CoinPanel->CreditPending();
}

void WinScreen::OnClearingProgress()
{
    // Stopping the routine first keeps OnProgressShown from running, which would open a screen and
    // start a level.
    StopAllRoutines();
    ReleaseBack(engine::Action::Bind(this, &WinScreen::Next));
    // A fade still under way would go on writing the shade's colour after it is reset below.
    engine::Engine::Current().Tweens().KillTweensOf(*m_Shade);
    m_Content->SetActive(false);
    m_Shade->SetRaycastTarget(false);
    m_Shade->SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.0f));
}

void WinScreen::OnProgressShown()
{
    engine::ui::DOFade(*m_Shade, 0.0f, ShadeFadeSeconds);
    WorldsController* worlds = WorldsController::Instance();
    // The map comes before the prompt: when both are due only the map opens, and CanShow is not
    // asked. Without a map screen the prompt gets its chance even if a world can be unlocked.
    if (worlds != nullptr && worlds->CanUnlockNextWorld() && m_MapScreen)
    {
        m_MapScreen->Show();
        m_MapScreen->UpdateView(true);
        if (m_MapPanel)
        {
            m_MapPanel->ShowChangeWorld();
        }
    }
    else if (m_RateUs && m_RateUs->CanShow())
    {
        m_RateUs->Show();
    }
    // Not tied to the branches above, so the level starts even while the map or the prompt is
    // open.
    if (GameController* controller = GameController::Instance())
    {
        controller->PlayLevel();
    }
}

} // namespace game
