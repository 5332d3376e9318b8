/*
 * Chains a level win to the next level through a delayed call, counting each level it starts.
 */
#include "app/AutoContinue.h"

#include "engine/core/Engine.h"
#include "game/flow/GameController.h"

namespace app
{

void AutoContinue::Start()
{
    if (game::GameController* controller = game::GameController::Instance())
    {
        controller->LevelPassed.Subscribe(this, &AutoContinue::OnLevelPassed);
    }
}

void AutoContinue::OnLevelPassed()
{
    engine::Engine::Current().Tweens().DelayedCall(
        ContinueDelay, engine::Action::Bind(this, &AutoContinue::Continue), false, this);
}

void AutoContinue::Continue()
{
    // Looked up again rather than kept from Start, since the controller may be gone once the delay
    // has passed.
    if (game::GameController* controller = game::GameController::Instance())
    {
        ++m_Continued;
        controller->PlayLevel();
    }
}

} // namespace app
