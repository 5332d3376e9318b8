/*
 * Runs two separate countdowns: OnShow starts the one that withdraws an untaken offer, and
 * ApplyBonus, called by the tap, starts the one that ends the bonus.
 */
#include "game/bonuses/DoubleSpeedBonusController.h"

#include "game/bonuses/FillCountdown.h"

namespace game
{

void DoubleSpeedBonusController::OnShow()
{
    FillCountdown(m_Fill, OfferDuration)
        .OnComplete(engine::Action::Bind(this, &DoubleSpeedBonusController::OnOfferEnded));
}

void DoubleSpeedBonusController::OnOfferEnded()
{
    Hide();
}

void DoubleSpeedBonusController::ApplyBonus()
{
    if (m_Timer)
    {
        m_Timer->SetActive(true);
    }
    if (m_TimerFill)
    {
        m_TimerFill->SetFillAmount(1.0f);
    }
    FillCountdown(m_TimerFill, BonusDuration)
        .OnComplete(engine::Action::Bind(this, &DoubleSpeedBonusController::OnBonusEnded));
}

void DoubleSpeedBonusController::OnBonusEnded()
{
    if (m_Timer)
    {
        m_Timer->SetActive(false);
    }
    // Comes last, so subscribers are told after the display has been hidden.
    SetBonusActive(false);
}

} // namespace game
