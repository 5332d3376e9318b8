/*
 * Times how long each of four bonuses has been on offer and clicks its button once that reaches
 * TakeDelay. Update looks up the panels anew on each call and hands Watch one Offer per bonus, a
 * flag for "up now" and a lambda that clicks. The Offers share no state, so one bonus running out
 * does not disturb the wait for another.
 */
#include "app/AutoBonuses.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "game/bonuses/DoubleProfitBonusController.h"
#include "game/bonuses/DoubleSpeedBonusController.h"
#include "game/bonuses/SquadBonusController.h"
#include "game/bonuses/VIPBonusController.h"

#include <ostream>

namespace app
{

namespace
{
// The tap: the button's click, as the event system raises it.
void Click(engine::ui::Button* button)
{
    if (button != nullptr)
    {
        button->OnClick.Raise();
    }
}

template <class Panel>
bool Offered(Panel* panel)
{
    return panel != nullptr && panel->Offered();
}
} // namespace

// With a delta of 0.25, an offer is tapped in its fourth frame in a row; one frame without it
// starts the wait again.
template <class Tap>
void AutoBonuses::Watch(Offer& offer, bool up, double delta, Tap tap)
{
    if (!up)
    {
        offer.ShownFor = 0.0;
        return;
    }
    offer.ShownFor += delta;
    if (offer.ShownFor >= TakeDelay)
    {
        // Restarting the wait here means an offer that stays up is tapped again only after another
        // full TakeDelay.
        offer.ShownFor = 0.0;
        ++offer.Taken;
        tap();
    }
}

void AutoBonuses::Update()
{
    const double delta = engine::Engine::Current().GetTime().DeltaTime();
    auto* speed = game::DoubleSpeedBonusController::Instance();
    // The lambda may dereference the panel because Watch taps only when Offered has found it
    // non-null.
    Watch(m_Speed, Offered(speed), delta, [speed] { Click(speed->Button()); });
    auto* profit = game::DoubleProfitBonusController::Instance();
    Watch(m_Profit, Offered(profit), delta, [profit] { Click(profit->Button()); });
    auto* squad = game::SquadBonusController::Instance();
    Watch(m_Squad, Offered(squad), delta, [squad] { Click(squad->Button()); });

    auto* vip = game::VIPBonusController::Instance();
    // The VIP once it stands waiting in view, as a player would see it.
    const bool claimable = vip != nullptr && vip->Shown() && vip->FillBack() != nullptr &&
                           vip->FillBack()->ActiveInHierarchy() && vip->Button() != nullptr &&
                           vip->Button()->GetGameObject().ActiveInHierarchy();
    Watch(m_VIP, claimable, delta, [vip] { Click(vip->Button()); });
}

void AutoBonuses::WriteSummary(std::ostream& out) const
{
    out << "bonuses taken: double speed " << m_Speed.Taken << ", double profit " << m_Profit.Taken
        << ", squad " << m_Squad.Taken << ", VIP " << m_VIP.Taken << '\n';
}

} // namespace app
