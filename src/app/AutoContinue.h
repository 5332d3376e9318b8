#pragma once
// AutoContinue: part of the program's auto-player, not of the game. Until the
// win screen exists nothing would start the next level after a win, so this
// plays it (GameController::PlayLevel) ContinueDelay seconds of game time
// after every LevelPassed. The game itself does not know it is there.

#include "engine/object/Component.h"

namespace app
{

class AutoContinue : public engine::Component
{
public:
    // Long enough to see the crew leave and the building stand empty.
    static constexpr float ContinueDelay = 1.5f;

    int Continued() const { return m_Continued; }

protected:
    void Start() override;

private:
    void OnLevelPassed();
    void Continue();

    int m_Continued = 0;
};

} // namespace app
