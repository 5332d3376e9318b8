#pragma once
// AutoBonuses: part of the program's auto-player, for runs without a player
// (headless, screenshots). Every bonus offered is taken TakeDelay seconds of
// game time after it appeared (the VIP: after it stopped to wait in view) with
// a tap on its panel's button, or on the VIP's. Counts the offers that went
// away after its tap. Needs the AutoTapper on its object.

#include "app/autoplay/AutoWatch.h"

#include "engine/object/Component.h"

namespace app
{

class AutoBonuses : public engine::Component
{
public:
    static constexpr double TakeDelay = 1.0;

    int DoubleSpeedTaken() const { return m_Speed.Taken; }
    int DoubleProfitTaken() const { return m_Profit.Taken; }
    int SquadTaken() const { return m_Squad.Taken; }
    int VIPTaken() const { return m_VIP.Taken; }

protected:
    void Update() override;

private:
    AutoWatch m_Speed;
    AutoWatch m_Profit;
    AutoWatch m_Squad;
    AutoWatch m_VIP;
    TapperLink m_Tapper;
};

} // namespace app
