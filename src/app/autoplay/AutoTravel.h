#pragma once
// AutoTravel: part of the program's auto-player, for runs without a player
// (headless, screenshots). As soon as the next world can be unlocked and paid
// for, it opens the map with a tap on the HUD's map button (unless the map is
// open already: the win screen opens it when a world is completed) and taps
// the next world's unlock button; the game then travels there by itself. When
// an open world newer than the current one waits (a run that stopped before
// travelling), it taps that world's travel button. A map left open with
// nothing to do on it is closed again with the map button, so the upgrade
// buttons under it can be tapped. Looks every CheckInterval seconds of game
// time. Needs the AutoTapper on its object.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <cstdint>

namespace game
{
class MapPanel;
class MapScreen;
} // namespace game

namespace app
{

class AutoTravel : public engine::Component
{
public:
    static constexpr double CheckInterval = 0.5;
    // How long the map may stay open with nothing to tap on it.
    static constexpr double IdleMapSeconds = 3.0;
    // After an unlock or a travel tap: the map's animation and the change of world.
    static constexpr double SettleSeconds = 5.0;

    void SetMap(game::MapPanel* mapButton, game::MapScreen* mapScreen);

    // Worlds opened after its tap on their unlock button.
    int Unlocked() const { return m_Unlocked; }

protected:
    void Update() override;

private:
    engine::Ref<game::MapPanel> m_MapButton;
    engine::Ref<game::MapScreen> m_MapScreen;
    double m_Timer = 0.0;
    double m_IdleFor = 0.0;
    double m_SettleFor = 0.0;
    std::int32_t m_UnlockTappedFrom = -1; // the last open world index when it tapped an unlock
    int m_Unlocked = 0;
};

} // namespace app
