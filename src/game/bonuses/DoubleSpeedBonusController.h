#pragma once
// DoubleSpeedBonusController: the double-speed panel, at the right edge of the
// screen. While offered, its fill counts the 60 s offer down and then takes the
// panel away (that countdown keeps running after a tap; its Hide then finds the
// panel already gone). A tap starts the 60 s bonus: the timer display shows
// and counts down, then hides, and BonusActive goes back to false. The
// workers read BonusActive for their speed.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "game/bonuses/BonusController.h"

namespace game
{

class DoubleSpeedBonusController : public BonusController<DoubleSpeedBonusController>
{
public:
    static constexpr float OfferDuration = 60.0f;
    static constexpr float BonusDuration = 60.0f;
    static constexpr float ShownPosition = -10.0f;
    static constexpr float HiddenPosition = 300.0f;

    // ---- Authored: the offer countdown, the bonus countdown and the display holding it.
    void SetFill(engine::ui::Image* fill) { m_Fill = fill; }
    void SetTimerFill(engine::ui::Image* fill) { m_TimerFill = fill; }
    void SetTimer(engine::GameObject* timer) { m_Timer = timer; }

protected:
    float ShownX() const override { return ShownPosition; }
    float HidedX() const override { return HiddenPosition; }
    void OnShow() override;
    void ApplyBonus() override;

private:
    void OnOfferEnded();
    void OnBonusEnded();

    engine::Ref<engine::ui::Image> m_Fill;
    engine::Ref<engine::ui::Image> m_TimerFill;
    engine::Ref<engine::GameObject> m_Timer;
};

} // namespace game
