#pragma once
// BonusController<T>: the base of the sliding bonus panels of the HUD (double
// speed, double profit, the squad). Each concrete panel T is a service.
//
// - The panel's object is active exactly while it is offered or sliding out:
//   its creation hides it, whatever the scene says.
// - Show(): activates the panel, slides it to ShownX in SlideDuration and calls
//   OnShow at once (without waiting for the slide).
// - Hide(): slides it to HidedX, then deactivates it.
// - A tap on the panel's button (the Button on the panel's own object) hides
//   the panel, sets BonusActive and then runs ApplyBonus, so subscribers see
//   BonusActiveChanged(true) before the bonus starts. One offer grants at
//   most one bonus: a tap while the panel slides out after a tap grants
//   nothing, but a tap while an offer that ran out slides away still grants
//   it (the panel is on screen until it has gone).
// - SetBonusActive(value) raises BonusActiveChanged(value) every time, also
//   when the value does not change. Readers of BonusActive apply the bonus's
//   effect; the panel only runs its timers.
// Slides run in game time with the default ease; the panel needs a
// RectTransform and a Button on its own object.

#include "engine/core/Engine.h"
#include "engine/event/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Singleton.h"
#include "game/persistence/SaveSystem.h"

#include <cassert>

namespace game
{

template <class T>
class BonusController : public Singleton<T>
{
public:
    static constexpr float SlideDuration = 0.25f;

    // Raised with the new value every time BonusActive is set.
    engine::Event<bool> BonusActiveChanged;

    bool BonusActive() const { return m_BonusActive; }
    void SetBonusActive(bool value)
    {
        m_BonusActive = value;
        BonusActiveChanged.Raise(value);
    }

    // The panel's own flag: true while offered or sliding out.
    bool Shown() const { return this->GetGameObject().ActiveSelf(); }
    // True from Show until the tap or Hide: a tap now grants the bonus.
    bool Offered() const { return m_Offered; }

    void Show()
    {
        engine::GameObject& object = this->GetGameObject();
        object.SetActive(true);
        engine::ui::RectTransform& rect = Rect();
        // A slide-out still running would hide the panel just offered.
        engine::Engine::Current().Tweens().KillTweensOf(rect);
        engine::ui::DOAnchorPosX(rect, ShownX(), SlideDuration);
        m_Offered = true;
        m_Taken = false;
        OnShow();
    }

    // The panel's button, through which a tap arrives.
    engine::ui::Button* Button()
    {
        if (!m_Button)
        {
            m_Button = this->GetGameObject().template GetComponent<engine::ui::Button>();
        }
        return m_Button.Get();
    }

protected:
    // Anchored x of the panel while offered, and while hidden.
    virtual float ShownX() const = 0;
    virtual float HidedX() const = 0;
    // Starts the bonus; BonusActive is already true.
    virtual void ApplyBonus() = 0;
    // Called when the panel is shown.
    virtual void OnShow() {}

    void OnAwake() override
    {
        this->GetGameObject().SetActive(false);
        engine::ui::Button* button = Button();
        assert(button != nullptr && "a bonus panel needs a Button on its own object");
        if (button != nullptr)
        {
            button->OnClick.Subscribe(this, &BonusController::Click);
        }
    }

    void Hide()
    {
        m_Offered = false;
        const engine::Ref<engine::GameObject> panel(this->GetGameObject());
        engine::ui::DOAnchorPosX(Rect(), HidedX(), SlideDuration)
            .OnComplete(engine::Action(
                [panel]
                {
                    if (engine::GameObject* object = panel.Get())
                    {
                        object->SetActive(false);
                    }
                }));
    }

private:
    void Click()
    {
        if (m_Taken || !Shown())
        {
            return; // this offer was taken already, or there is none
        }
        m_Taken = true;
        if (m_Offered)
        {
            Hide(); // else it is sliding away already (the offer ran out)
        }
        SetBonusActive(true);
        ApplyBonus();
        if (SaveSystem* save = SaveSystem::Instance())
        {
            save->RequestSave(); // a bonus taken is saved within moments
        }
    }

    engine::ui::RectTransform& Rect()
    {
        if (!m_Rect)
        {
            m_Rect = this->GetGameObject().template GetComponent<engine::ui::RectTransform>();
            assert(m_Rect && "a bonus panel needs a RectTransform on its own object");
        }
        return *m_Rect;
    }

    engine::Ref<engine::ui::Button> m_Button;
    engine::Ref<engine::ui::RectTransform> m_Rect;
    bool m_BonusActive = false;
    bool m_Offered = false;
    bool m_Taken = false; // the current offer has granted its bonus
};

} // namespace game
