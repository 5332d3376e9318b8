/*
 * Keeps three game-time deadlines and offers a bonus when one has passed. Start sets them and
 * subscribes to level wins and bonus changes; Update compares them with the clock, shows what is
 * due, then parks or moves that deadline. The event handlers write the same deadlines again once a
 * bonus ends or enough levels are won.
 */
#include "game/bonuses/BonusKing.h"

#include "engine/core/Engine.h"
#include "game/bonuses/DoubleProfitBonusController.h"
#include "game/bonuses/DoubleSpeedBonusController.h"
#include "game/bonuses/SquadBonusController.h"
#include "game/bonuses/VIPBonusController.h"
#include "game/flow/GameController.h"

#include <initializer_list>

namespace game
{

float BonusKing::Now()
{
    return static_cast<float>(engine::Engine::Current().GetTime().GameTime());
}

void BonusKing::Start()
{
    const float t = Now();
    m_TimeToProfit = t + ProfitDelay;
    m_TimeToSoS = t + SoSFirstDelay;
    m_TimeToVIP = t + VIPDelay;
    m_Speed = engine::Engine::Current().GetRandom().Range(0.0f, 1.0f) > 0.5f;

    if (GameController* controller = GameController::Instance())
    {
        controller->LevelPassed.Subscribe(this, &BonusKing::OnVIP);
    }
    if (DoubleProfitBonusController* profit = DoubleProfitBonusController::Instance())
    {
        profit->BonusActiveChanged.Subscribe(this, &BonusKing::OnProfit);
    }
    if (DoubleSpeedBonusController* speed = DoubleSpeedBonusController::Instance())
    {
        speed->BonusActiveChanged.Subscribe(this, &BonusKing::OnSoS);
    }
    if (SquadBonusController* squad = SquadBonusController::Instance())
    {
        squad->BonusActiveChanged.Subscribe(this, &BonusKing::OnSoS);
    }
}

void BonusKing::Update()
{
    const float t = Now();

    // The panels are asked for only once their bonus is due.
    VIPBonusController* vip = m_TimeToVIP < t ? VIPBonusController::Instance() : nullptr;
    // While the VIP is still shown the deadline stays in the past, so the test repeats until it
    // has gone.
    if (vip != nullptr && !vip->Shown())
    {
        vip->Show();
        m_VIPLevelsLeft = engine::Engine::Current().GetRandom().Range(MinVIPLevels, MaxVIPLevels + 1);
        m_TimeToVIP = Never;
    }

    DoubleProfitBonusController* profit =
        m_TimeToProfit < t ? DoubleProfitBonusController::Instance() : nullptr;
    if (profit != nullptr && !profit->Shown())
    {
        profit->Show();
        m_TimeToProfit = Never;
    }

    DoubleSpeedBonusController* speed = m_TimeToSoS < t ? DoubleSpeedBonusController::Instance() : nullptr;
    SquadBonusController* squad = speed != nullptr ? SquadBonusController::Instance() : nullptr;
    if (speed != nullptr && squad != nullptr && !speed->Shown() && !squad->Shown())
    {
        if (m_Speed)
        {
            speed->Show();
        }
        else
        {
            squad->Show();
        }
        m_Speed = !m_Speed;
        // An offer at 100 s puts the next at 100 + 120 + 60 = 280 s; a speed bonus ending at 170 s
        // overwrites that with 290 s in OnSoS.
        m_TimeToSoS = (t + SoSDelay) + SoSFirstDelay;
    }
    // The next bonus due wakes a window asleep on a still screen (one past
    // due waits for its panel to go, which brings frames of its own).
    // Asking for the earliest is asking for all three: the engine keeps the earliest.
    float earliest = Never;
    for (const float at : {m_TimeToVIP, m_TimeToProfit, m_TimeToSoS})
    {
        // A deadline equal to t is still ahead, since the offers above need one strictly below t.
        // Parked timers drop out, as infinity is not below infinity.
        if (at >= t && at < earliest)
        {
            earliest = at;
        }
    }
    if (earliest != Never)
    {
        engine::Engine::Current().RequestFrameAtGameTime(earliest);
    }
}

void BonusKing::OnVIP()
{
    // Only the step from 1 to 0 arms the timer: with 2 drawn, the second win does it. Further wins
    // push the count below zero and change nothing until the next visit draws again.
    if (m_VIPLevelsLeft-- == 1)
    {
        m_TimeToVIP = Now() + VIPDelay;
    }
}

void BonusKing::OnProfit(bool active)
{
    if (!active)
    {
        m_TimeToProfit = Now() + ProfitDelay;
    }
}

void BonusKing::OnSoS(bool active)
{
    if (!active)
    {
        m_TimeToSoS = Now() + SoSDelay;
    }
}

} // namespace game
