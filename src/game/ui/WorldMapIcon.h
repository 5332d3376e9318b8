#pragma once
// WorldMapIcon: one world on the world map.
//
// UpdateView(open, withAnimation) sets its look from the world list:
//   open world          open picture, income shown, travel button (not while
//                       the map shows the unlock animation)
//   next world          open picture, padlock, price (or "Free"); the hint
//                       while it cannot be bought yet, else the unlock button
//                       (after the padlock animation when withAnimation)
//   beyond the next     closed picture, nothing else
// and the current-world mark on the current world.
//
// A tap on the unlock button raises UnlockClicked (with a success callback
// that shrinks the button away); a tap on the travel button raises
// ChangeWorldClicked. The map decides what happens; an unlock it refuses (too
// few coins) shakes the button sideways (RefuseUnlock), as an upgrade does.
// With its two looks set (optional), the unlock button shows whether the
// balance covers the price, following every change of the balance.
//
// Widgets are authored (all required).

#include "engine/animation/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace game
{

class WorldMapIcon : public engine::Component
{
public:
    static constexpr const char* UnlockState = "Unlock";
    static constexpr float UnlockAnimationSeconds = 1.51f;
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float MarkShrinkSeconds = 0.75f;
    static constexpr float RefuseShakeSeconds = 0.1f;
    static constexpr float RefuseShakeStrength = 30.0f;
    static constexpr int RefuseShakeVibrato = 50;

    engine::Event<WorldMapIcon*, engine::Action> UnlockClicked;
    engine::Event<WorldMapIcon*> ChangeWorldClicked;

    // Authored.
    void SetWorldName(std::string name) { m_WorldName = std::move(name); }
    void SetWorldIcon(engine::ui::Image* image) { m_WorldIcon = image; }
    void SetSprites(engine::Sprite open, engine::Sprite closed)
    {
        m_Open = std::move(open);
        m_Close = std::move(closed);
    }
    void SetLock(engine::Animator* padlock) { m_Lock = padlock; }
    void SetHint(engine::GameObject* hint) { m_Hint = hint; }
    // Optional: the hint's text, which then also gives the price, so a locked
    // next world shows what it will cost before it can be bought.
    void SetHintText(engine::ui::Text* text) { m_HintText = text; }
    // The hint for a next world of that price: "...to unlock it for <coin> 19k".
    static std::string HintText(std::uint64_t openCost);
    void SetOpenCost(engine::ui::Text* text) { m_OpenCost = text; }
    void SetOpenDollarIcon(engine::ui::Image* icon) { m_OpenDollarIcon = icon; }
    void SetIncome(engine::ui::Text* text) { m_Income = text; }
    void SetUnlock(engine::ui::Button* button) { m_Unlock = button; }
    void SetChangeWorldButton(engine::ui::Button* button) { m_ChangeWorldButton = button; }
    void SetCurrentWorldMark(engine::GameObject* mark) { m_CurrentWorldMark = mark; }
    void SetUnlockLooks(engine::ui::Image* back, engine::Sprite affordable, engine::Sprite unaffordable)
    {
        m_UnlockBack = back;
        m_CanUnlockBack = std::move(affordable);
        m_CantUnlockBack = std::move(unaffordable);
    }

    const std::string& Name() const { return m_WorldName; }
    bool CurrentWorld() const;
    bool NextWorld() const;

    void UpdateView(bool open, bool withAnimation);
    void UnlockClick();
    void ChangeWorld();
    void HideCurrentMark();
    void RefuseUnlock();

    // The widgets, for the map and its tests.
    engine::ui::Button& UnlockButton() const { return *m_Unlock; }
    engine::ui::Button& ChangeWorldButton() const { return *m_ChangeWorldButton; }
    engine::GameObject& Padlock() const { return m_Lock->GetGameObject(); }
    engine::GameObject& Hint() const { return *m_Hint; }
    engine::GameObject& CurrentWorldMark() const { return *m_CurrentWorldMark; }

protected:
    void Start() override;

private:
    engine::Routine PrepareUnlock();
    void ShrinkUnlockButton();
    void ShowAffordability();
    void OnCoinsCountChanged(std::uint64_t coins);

    std::string m_WorldName;
    engine::Ref<engine::ui::Image> m_WorldIcon;
    engine::Sprite m_Open;
    engine::Sprite m_Close;
    engine::Ref<engine::Animator> m_Lock;
    engine::Ref<engine::GameObject> m_Hint;
    engine::Ref<engine::ui::Text> m_HintText;
    engine::Ref<engine::ui::Text> m_OpenCost;
    engine::Ref<engine::ui::Image> m_OpenDollarIcon;
    engine::Ref<engine::ui::Text> m_Income;
    engine::Ref<engine::ui::Button> m_Unlock;
    engine::Ref<engine::ui::Button> m_ChangeWorldButton;
    engine::Ref<engine::GameObject> m_CurrentWorldMark;
    engine::Ref<engine::ui::Image> m_UnlockBack;
    engine::Sprite m_CanUnlockBack;
    engine::Sprite m_CantUnlockBack;
    engine::Tween m_RefuseShake; // one at a time, so the button comes back to its place
};

} // namespace game
