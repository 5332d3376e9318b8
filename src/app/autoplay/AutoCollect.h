#pragma once
// AutoCollect: part of the program's auto-player, for runs without a player
// (headless, screenshots). When the offline-income panel has been up for
// CollectDelay seconds of game time it taps the panel's triple-collect button
// (the plain one when the triple is not offered), as a keen player does, so the
// level routine goes on. Needs the AutoTapper on its object.

#include "app/autoplay/AutoWatch.h"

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

    // Times the panel closed after a tap.
    int Collected() const { return m_Watch.Taken; }

protected:
    void Update() override;

private:
    engine::Ref<game::AFKIncomeUI> m_Panel;
    AutoWatch m_Watch;
};

} // namespace app
