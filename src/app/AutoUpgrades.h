#pragma once
// AutoUpgrades: part of the program's auto-player, for runs without a player
// (headless, screenshots). As a keen player does, it buys the cheapest
// upgrade it can afford, BuyDelay seconds of game time after it became
// affordable, by clicking that upgrade's HUD button (only while the button is
// shown and takes clicks, as a tap would). Notes, for the headless summary,
// when an upgrade was first affordable and how many it bought.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <array>
#include <iosfwd>

namespace game
{
class UpgradeButton;
}

namespace app
{

class AutoUpgrades : public engine::Component
{
public:
    static constexpr double BuyDelay = 0.5;

    // The Speed, Workers and Strength buttons.
    void SetButtons(const std::array<game::UpgradeButton*, 3>& buttons);

    int Bought() const { return m_Bought; }
    // Game time since the run began when an upgrade was first affordable (-1: never).
    double FirstAffordableAt() const { return m_FirstAffordableAt; }

    // One line: when the first upgrade was affordable, how many were bought.
    void WriteSummary(std::ostream& out) const;

protected:
    void Update() override;

private:
    std::array<engine::Ref<game::UpgradeButton>, 3> m_Buttons;
    double m_Elapsed = 0.0;
    double m_AffordableFor = 0.0;
    double m_FirstAffordableAt = -1.0;
    int m_Bought = 0;
};

} // namespace app
