/*
 * Takes the bonuses on offer by tapping their buttons. Each frame Update passes every bonus's
 * state and the frame's delta to that bonus's own AutoWatch, so the waits run independently; when
 * a watch reports it is due, the tap's result goes back to it through Took.
 */
#include "app/autoplay/AutoBonuses.h"

#include "app/autoplay/AutoTapper.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "game/bonuses/DoubleProfitBonusController.h"
#include "game/bonuses/DoubleSpeedBonusController.h"
#include "game/bonuses/SquadBonusController.h"
#include "game/bonuses/VIPBonusController.h"

namespace app
{

namespace
{
template <class Panel>
void Watch(AutoWatch& watch, Panel* panel, double delta, AutoTapper& tapper)
{
    // The watch is called even with no panel or offer, so it also sees the offer end. The body
    // relies on Due being false then, as it dereferences the panel.
    if (watch.Due(panel != nullptr && panel->Offered(), delta, AutoBonuses::TakeDelay))
    {
        watch.Took(tapper.Tap(panel->Button()));
    }
}
} // namespace

void AutoBonuses::Update()
{
    AutoTapper* tapper = m_Tapper.Get(*this);
    if (tapper == nullptr)
    {
        return;
    }
    const double delta = engine::Engine::Current().GetTime().DeltaTime();
    Watch(m_Speed, game::DoubleSpeedBonusController::Instance(), delta, *tapper);
    Watch(m_Profit, game::DoubleProfitBonusController::Instance(), delta, *tapper);
    Watch(m_Squad, game::SquadBonusController::Instance(), delta, *tapper);

    // The VIP once it stands waiting in view, as a player would see it.
    game::VIPBonusController* vip = game::VIPBonusController::Instance();
    // The null tests come first, so a VIP without its fill or button just counts as not claimable.
    const bool claimable = vip != nullptr && vip->Shown() && vip->FillBack() != nullptr &&
                           vip->FillBack()->ActiveInHierarchy() && vip->Button() != nullptr &&
                           vip->Button()->GetGameObject().ActiveInHierarchy();
    if (m_VIP.Due(claimable, delta, TakeDelay))
    {
        m_VIP.Took(tapper->Tap(vip->Button()));
    }
}

} // namespace app
