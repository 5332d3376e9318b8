#pragma once
// DoubleProfitBonusController: the double-profit panel, at the left edge of
// the screen. The offer stays until it is tapped. A tap starts the 60 s bonus:
// the timer display shows and counts down, then hides, and BonusActive goes
// back to false. The foreman and the squad read BonusActive when they pay.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "game/bonuses/BonusController.h"

namespace game
{

class DoubleProfitBonusController : public BonusController<DoubleProfitBonusController>
{
public:
    static constexpr float BonusDuration = 60.0f;
    static constexpr float ShownPosition = 10.0f;
    static constexpr float HiddenPosition = -300.0f;

    // ---- Authored: the bonus countdown and the display holding it.
    void SetTimerFill(engine::ui::Image* fill) { m_TimerFill = fill; }
    void SetCanvas(engine::GameObject* canvas) { m_Canvas = canvas; }

protected:
    float ShownX() const override { return ShownPosition; }
    float HidedX() const override { return HiddenPosition; }
    void ApplyBonus() override;

private:
    void OnBonusEnded();

    engine::Ref<engine::ui::Image> m_TimerFill;
    engine::Ref<engine::GameObject> m_Canvas;
};

} // namespace game
