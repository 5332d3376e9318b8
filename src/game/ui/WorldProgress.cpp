/*
 * Keeps the bar and the completed badge in step with the level count. OnLevelStarted sets the
 * state at once, while ShowProgress animates from what the bar shows to the share after a win. The
 * badge's active flag is the state they share: if a level start has already turned it on,
 * ShowProgress has nothing to animate. ShowProgress leaves scales changed, and the next level
 * start resets them.
 */
#include "game/ui/WorldProgress.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"

#include <cassert>
#include <string>

namespace game
{

void WorldProgress::Awake()
{
    assert(m_NextWorld && m_Fill && m_Highlight && m_InProgress && m_Completed &&
           "WorldProgress needs its icon, fill, highlight, bar group and badge");
    if (GameController* controller = GameController::Instance())
    {
        controller->LevelStarted.Subscribe(this, &WorldProgress::OnLevelStarted);
    }
    // Both stay hidden until the first level start decides which one to show.
    m_InProgress->SetActive(false);
    m_Completed->SetActive(false);
}

float WorldProgress::CurrentShare()
{
    LevelsSystem* levels = LevelsSystem::Instance();
    WorldsController* worlds = WorldsController::Instance();
    if (levels == nullptr || worlds == nullptr)
    {
        return 0.0f;
    }
    // Level 4 of 10 gives 3 / 10 = 0.3. The casts keep the fraction, which integer division would
    // drop.
    return static_cast<float>(levels->TotalLevelNumber() - 1) /
           static_cast<float>(worlds->CurrentData().LevelsCount);
}

void WorldProgress::ShowLevelText()
{
    engine::ui::Text* text = m_LevelText.Get();
    LevelsSystem* levels = LevelsSystem::Instance();
    WorldsController* worlds = WorldsController::Instance();
    if (text == nullptr || levels == nullptr || worlds == nullptr)
    {
        return;
    }
    text->SetText("Level " + std::to_string(levels->TotalLevelNumber()) + "/" +
                  std::to_string(worlds->CurrentData().LevelsCount));
}

void WorldProgress::OnLevelStarted()
{
    LevelsSystem* levels = LevelsSystem::Instance();
    WorldsController* worlds = WorldsController::Instance();
    if (levels == nullptr || worlds == nullptr)
    {
        return;
    }
    // Tested before the next world is looked up, so a completed world shows its badge even when no
    // world follows.
    if (levels->WorldIsCompleted())
    {
        m_Completed->GetTransform().SetLocalScale(glm::vec3(1.0f));
        m_InProgress->SetActive(false);
        m_Completed->SetActive(true);
    }
    else if (const WorldData* next = worlds->NextData())
    {
        // ShowProgress shrinks this group to zero when a world is completed, so it needs its full
        // size back for the next world.
        m_InProgress->GetTransform().SetLocalScale(glm::vec3(1.0f));
        m_InProgress->SetActive(true);
        m_Completed->SetActive(false);
        m_Fill->SetFillAmount(CurrentShare());
        ShowLevelText();
        // Without an atlas the icon gets an empty sprite.
        m_NextWorld->SetSprite(m_Icons ? m_Icons->Find(next->Icon) : engine::Sprite{});
    }
    else
    {
        m_InProgress->SetActive(false);
        m_Completed->SetActive(false);
    }
}

engine::Routine WorldProgress::ShowProgress(engine::Action callback)
{
    engine::TweenManager& tweens = engine::Engine::Current().Tweens();
    if (!m_Completed->ActiveSelf())
    {
        // Read once, before the first wait, so the target stays fixed during the animation.
        const float target = CurrentShare();
        engine::ui::DOFade(*m_Highlight, 1.0f, HighlightInSeconds);
        // Shorter than the 0.5 s fade, so the bar starts to fill while the highlight is still
        // coming in.
        co_await engine::WaitForSeconds(FillDelaySeconds);

        // The callback holds its own reference and checks it at each step, so a step that finds no
        // image does nothing.
        const engine::Ref<engine::ui::Image> fill = m_Fill;
        co_await tweens.Float(m_Fill->FillAmount(), target, FillSeconds,
                              engine::Callback<float>(
                                  [fill](float value)
                                  {
                                      if (engine::ui::Image* image = fill.Get())
                                      {
                                          image->SetFillAmount(value);
                                      }
                                  }),
                              m_Fill.Get());

        engine::ui::DOFade(*m_Highlight, 0.0f, HighlightOutSeconds);
        LevelsSystem* levels = LevelsSystem::Instance();
        // Left out for a completed world: a full bar of 10 levels means level number 11, and the
        // text would read "Level 11/10".
        if (levels != nullptr && !levels->WorldIsCompleted())
        {
            ShowLevelText();
        }
        if (levels != nullptr && levels->WorldIsCompleted())
        {
            engine::GameObject& badge = *m_Completed;
            badge.SetActive(true);
            // Set to zero without a wait after activation, so the badge grows from nothing.
            badge.GetTransform().SetLocalScale(glm::vec3(0.0f));
            tweens.Scale(*m_InProgress, glm::vec3(0.0f), BadgePopSeconds);
            tweens.Scale(badge, glm::vec3(BadgePopScale), BadgePopSeconds);
            tweens.ShakeRotation(badge, BadgePopSeconds, glm::vec3(0.0f, 0.0f, 90.0f), 10, true);
            // Counted from the start of the 0.5 s pop, so the badge rests at 1.25 for about 0.15 s
            // before it settles to 1.
            co_await engine::WaitForSeconds(BadgeHoldSeconds);
            tweens.Scale(badge, glm::vec3(1.0f), BadgeSettleSeconds);
        }
    }
    // Reached on both paths, because the win screen starts the next level from this callback. The
    // last fades and the settling are not awaited and may still be running.
    if (callback)
    {
        callback();
    }
}

} // namespace game
