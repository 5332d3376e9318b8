#pragma once
// AutoUpgrades: part of the program's auto-player, for runs without a player
// (headless, screenshots). As a keen player does, it buys the cheapest
// upgrade it can afford, BuyDelay seconds of game time after it became
// affordable, with a tap on that upgrade's HUD button (only while a player
// could tap it). Needs the AutoTapper on its object.
//
// For the headless summary it notes when an upgrade was first affordable, how
// many were bought (the upgrade levels it saw rise), and the longest stretch
// of game time with neither an affordable upgrade nor a level win, over the
// whole run, over its first EarlyWindow seconds and until the last world is
// completed.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/economy/UpgradeSystem.h"

#include <array>
#include <cstdint>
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
    static constexpr double EarlyWindow = 30.0 * 60.0;

    // The Speed, Workers and Strength buttons.
    void SetButtons(const std::array<game::UpgradeButton*, 3>& buttons);

    int Bought() const { return m_Bought; }
    // Game time since the run began when an upgrade was first affordable (-1: never).
    double FirstAffordableAt() const { return m_FirstAffordableAt; }
    // The longest stretch without an affordable upgrade or a win, counted only
    // until the last world is completed (after that nothing is left to buy,
    // and waits do not matter).
    double LongestWaitUntilLastWorld() const { return m_LongestWaitUntilLastWorld; }

    // Two lines: when the first upgrade was affordable and how many were
    // bought; the longest wait for an upgrade or a win.
    void WriteSummary(std::ostream& out) const;

protected:
    void Start() override;
    void Update() override;

private:
    void OnLevelPassed() { m_LastChanceAt = m_Elapsed; }
    void NoteWait();
    void CountPurchases(const std::array<game::UpgradeSystem::Offer, 3>& offers);
    static bool LastWorldCompleted();

    std::array<engine::Ref<game::UpgradeButton>, 3> m_Buttons;
    double m_Elapsed = 0.0;
    double m_AffordableFor = 0.0;
    double m_FirstAffordableAt = -1.0; // game time an upgrade was first affordable (-1: never)
    double m_LastChanceAt = 0.0;
    double m_LongestWait = 0.0; // the longest stretch without an affordable upgrade or a win
    double m_LongestEarlyWait = 0.0;
    double m_LongestEarlyWaitEnd = 0.0; // when it ended (or the run did)
    double m_LongestWaitUntilLastWorld = 0.0;
    int m_Bought = 0;
    std::int32_t m_World = -1;
    std::int32_t m_Levels = 0; // the current world's upgrade levels, summed
};

} // namespace app
