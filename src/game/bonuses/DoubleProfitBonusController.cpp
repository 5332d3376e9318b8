/*
 * Runs the double-profit timer: a tap shows the display and starts the countdown, whose completion
 * hides it and clears the bonus flag.
 */
#include "game/bonuses/DoubleProfitBonusController.h"

#include "game/bonuses/FillCountdown.h"

namespace game
{

void DoubleProfitBonusController::ApplyBonus()
{
    if (m_Canvas)
    {
        m_Canvas->SetActive(true);
    }
    if (m_TimerFill)
    {
        m_TimerFill->SetFillAmount(1.0f);
    }
    FillCountdown(m_TimerFill, BonusDuration)
        .OnComplete(engine::Action::Bind(this, &DoubleProfitBonusController::OnBonusEnded));
}

void DoubleProfitBonusController::OnBonusEnded()
{
    if (m_Canvas)
    {
        m_Canvas->SetActive(false);
    }
    // Raises BonusActiveChanged(false), from which BonusKing times the next offer.
    SetBonusActive(false);
}

} // namespace game
