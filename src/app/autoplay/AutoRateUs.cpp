/*
 * Answers the rating prompt with its excellent button once it has been shown for AnswerDelay;
 * without an AutoTapper on the object no tap is made or recorded.
 */
#include "app/autoplay/AutoRateUs.h"

#include "app/autoplay/AutoTapper.h"

#include "engine/core/Engine.h"
#include "game/ui/RateUsScreen.h"

namespace app
{

void AutoRateUs::Update()
{
    game::RateUsScreen* prompt = m_Prompt.Get();
    const bool shown = prompt != nullptr && prompt->Shown();
    if (!m_Watch.Due(shown, engine::Engine::Current().GetTime().DeltaTime(), AnswerDelay))
    {
        return;
    }
    if (AutoTapper* tapper = GetComponent<AutoTapper>())
    {
        m_Watch.Took(tapper->Tap(prompt->ExcellentButton()));
    }
}

} // namespace app
