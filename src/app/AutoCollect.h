#pragma once
// AutoCollect: part of the program's auto-player, for runs without a player
// (headless, screenshots). When the offline-income panel has been up for
// CollectDelay seconds of game time it collects the plain amount, as a tap on
// the panel's collect button would, so the level routine goes on.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game
{
class AFKIncomeUI;
}

namespace app
{

class AutoCollect : public engine::Component
{
public:
    static constexpr double CollectDelay = 1.0;

    void SetPanel(game::AFKIncomeUI* panel);

    int Collected() const { return m_Collected; }

protected:
    void Update() override;

private:
    engine::Ref<game::AFKIncomeUI> m_Panel;
    double m_ShownFor = 0.0;
    int m_Collected = 0;
};

} // namespace app
