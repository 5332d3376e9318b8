#pragma once
// WorldProgress: the HUD bar of the current world's passed levels, with the
// next world's icon at its end, or the world-completed badge once the world
// is done.
//
// - At every level start the bar takes its state at once: the badge for a
//   completed world; else, while a next world exists, the bar at
//   (level number - 1) / levels count with the next world's icon; else
//   (the last world, not completed) nothing.
// - ShowProgress(callback): a routine the win screen runs after a collect:
//   the highlight fades in, the bar fills to the new share over 1 s, the
//   highlight fades out and, when the world is now completed, the badge pops
//   (scale and shake) in place of the bar; then the callback runs. A world
//   already completed when the level started skips straight to the callback.
//
// Widgets are authored (all required); the icons of the worlds come from an
// atlas by the world's icon name.

#include "engine/assets/SpriteAtlas.h"
#include "engine/event/Callback.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

namespace game
{

class WorldProgress : public engine::Component
{
public:
    static constexpr float HighlightInSeconds = 0.5f;
    static constexpr float FillDelaySeconds = 0.25f;
    static constexpr float FillSeconds = 1.0f;
    static constexpr float HighlightOutSeconds = 0.75f;
    static constexpr float BadgePopSeconds = 0.5f;
    static constexpr float BadgePopScale = 1.25f;
    static constexpr float BadgeHoldSeconds = 0.65f;
    static constexpr float BadgeSettleSeconds = 0.5f;

    // Authored.
    void SetNextWorld(engine::ui::Image* icon) { m_NextWorld = icon; }
    void SetFill(engine::ui::Image* fill) { m_Fill = fill; }
    void SetHighlight(engine::ui::Image* highlight) { m_Highlight = highlight; }
    void SetInProgress(engine::GameObject* group) { m_InProgress = group; }
    void SetCompleted(engine::GameObject* badge) { m_Completed = badge; }
    void SetIcons(std::shared_ptr<const engine::SpriteAtlas> icons) { m_Icons = std::move(icons); }
    // Optional: says which level of the world is played ("Level 4/10"), set
    // at each level start and once the bar has filled after a win.
    void SetLevelText(engine::ui::Text* text) { m_LevelText = text; }

    engine::Routine ShowProgress(engine::Action callback);
    void OnLevelStarted();

    // The bar's share for the current level: (level number - 1) / levels count.
    static float CurrentShare();

protected:
    void Awake() override;

private:
    void ShowLevelText();

    engine::Ref<engine::ui::Image> m_NextWorld;
    engine::Ref<engine::ui::Image> m_Fill;
    engine::Ref<engine::ui::Image> m_Highlight;
    engine::Ref<engine::GameObject> m_InProgress;
    engine::Ref<engine::GameObject> m_Completed;
    std::shared_ptr<const engine::SpriteAtlas> m_Icons;
    engine::Ref<engine::ui::Text> m_LevelText;
};

} // namespace game
