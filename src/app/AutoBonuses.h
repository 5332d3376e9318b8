#pragma once
// AutoBonuses: part of the program's auto-player, for runs without a player
// (headless, screenshots). Every bonus offered is taken TakeDelay seconds of
// game time after it appeared (the VIP: after it stopped to wait), as a tap
// would: the click of the panel's button, or of the VIP's. Counts what it took, for the headless summary.

#include "engine/object/Component.h"

#include <iosfwd>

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

    // One line: what was taken.
    void WriteSummary(std::ostream& out) const;

protected:
    void Update() override;

private:
    struct Offer
    {
        double ShownFor = 0.0;
        int Taken = 0;
    };
    // Taps when the offer has been up for TakeDelay; `up` is whether it is offered now.
    template <class Tap>
    static void Watch(Offer& offer, bool up, double delta, Tap tap);

    Offer m_Speed;
    Offer m_Profit;
    Offer m_Squad;
    Offer m_VIP;
};

} // namespace app
