#pragma once
// AutoRateUs: part of the program's auto-player, for runs without a player
// (headless, screenshots). When the rate-us prompt has been up for
// AnswerDelay seconds of game time it answers as a keen player does, with a
// tap on "Excellent" (the game then opens its store page through the
// platform). Needs the AutoTapper on its object.

#include "app/autoplay/AutoWatch.h"
#include "game/ui/RateUsScreen.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game
{
class RateUsScreen;
}

namespace app
{

class AutoRateUs : public engine::Component
{
public:
    static constexpr double AnswerDelay = 1.0;

    void SetPrompt(game::RateUsScreen* prompt) { m_Prompt = prompt; }

    // Times the prompt closed after its tap.
    int Answered() const { return m_Watch.Taken; }

protected:
    void Update() override;

private:
    engine::Ref<game::RateUsScreen> m_Prompt;
    AutoWatch m_Watch;
};

} // namespace app
