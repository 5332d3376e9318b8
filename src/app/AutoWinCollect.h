#pragma once
// AutoWinCollect: part of the program's auto-player, for runs without a
// player (headless, screenshots). When the win screen has been up for
// CollectDelay seconds of game time it presses the screen's plain collect
// button, as a tap would, so the next level starts through the real screen.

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

    int Collected() const { return m_Collected; }

protected:
    void Update() override;

private:
    engine::Ref<game::WinScreen> m_Screen;
    double m_ShownFor = 0.0;
    int m_Collected = 0;
};

} // namespace app
