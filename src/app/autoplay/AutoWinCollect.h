#pragma once
// AutoWinCollect: part of the program's auto-player, for runs without a
// player (headless, screenshots). When the win screen has been up for
// CollectDelay seconds of game time it taps the screen's triple-collect
// button (the plain collect button when the triple is not offered), as a keen
// player does, so the next level starts through the real screen. Needs the
// AutoTapper on its object.

#include "app/autoplay/AutoWatch.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game
{
class WinScreen;
}

namespace app
{

class AutoWinCollect : public engine::Component
{
public:
    static constexpr double CollectDelay = 1.0;

    void SetWinScreen(game::WinScreen* screen);

    // Times the win screen closed after a tap.
    int Collected() const { return m_Watch.Taken; }

protected:
    void Update() override;

private:
    engine::Ref<game::WinScreen> m_Screen;
    AutoWatch m_Watch;
};

} // namespace app
