/*
 * Buys upgrades through the tapper and measures how long the run goes without a chance to
 * progress. Update first compares the upgrade levels with those of the previous frame to count
 * purchases, then looks for the cheapest offer among the buttons. If it is affordable, the frame
 * counts as a chance and the buy delay runs; if not, NoteWait updates the longest waits. A level
 * win also counts as a chance, through the event subscribed to in Start, and both move
 * m_LastChanceAt, from which waits are measured.
 */
#include "app/autoplay/AutoUpgrades.h"

#include "app/autoplay/AutoTapper.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/ui/UpgradeButton.h"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>

namespace app
{

void AutoUpgrades::SetButtons(const std::array<game::UpgradeButton*, 3>& buttons)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        m_Buttons[i] = buttons[i];
    }
}

void AutoUpgrades::Start()
{
    if (game::GameController* controller = game::GameController::Instance())
    {
        controller->LevelPassed.Subscribe(this, &AutoUpgrades::OnLevelPassed);
    }
}

void AutoUpgrades::WriteSummary(std::ostream& out) const
{
    out << "upgrades bought: " << m_Bought;
    // A negative time means that no upgrade was affordable yet, so that part of the line is left
    // out.
    if (m_FirstAffordableAt >= 0.0)
    {
        out << ", first affordable at " << std::fixed << std::setprecision(1) << m_FirstAffordableAt << " s";
    }
    out << '\n';
    out << "longest wait for an affordable upgrade or a win: " << std::fixed << std::setprecision(1)
        << m_LongestWait << " s (first " << EarlyWindow / 60.0 << " min: " << m_LongestEarlyWait
        << " s, until " << m_LongestEarlyWaitEnd
        << " s; until the last world is completed: " << m_LongestWaitUntilLastWorld << " s)\n";
}

bool AutoUpgrades::LastWorldCompleted()
{
    const game::WorldsController* worlds = game::WorldsController::Instance();
    const game::LevelsSystem* levels = game::LevelsSystem::Instance();
    // The test for an empty list also guards the back() call below.
    if (worlds == nullptr || levels == nullptr || worlds->Worlds().empty())
    {
        return false;
    }
    // With five worlds the last open index must be 4, and the fifth world itself must be
    // completed.
    return worlds->LastOpenWorldIndex() + 1 == static_cast<std::int32_t>(worlds->Worlds().size()) &&
           levels->WorldIsCompleted(worlds->Worlds().back().Name);
}

// Both run every frame, from Update only: inline there.
inline void AutoUpgrades::NoteWait()
{
    // m_LastChanceAt starts at 0, so the beginning of the run counts as a chance and the first
    // wait is measured from there.
    const double wait = m_Elapsed - m_LastChanceAt;
    m_LongestWait = std::max(m_LongestWait, wait);
    // Asked only when the wait would count: the answer takes look-ups by name.
    if (wait > m_LongestWaitUntilLastWorld && !LastWorldCompleted())
    {
        m_LongestWaitUntilLastWorld = wait;
    }
    // A wait that runs past the window counts only up to its end: one from 1700 s to 1900 s adds
    // at most 100 s here, as the window closes at 1800 s.
    if (m_Elapsed <= EarlyWindow)
    {
        if (wait > m_LongestEarlyWait)
        {
            m_LongestEarlyWait = wait;
            m_LongestEarlyWaitEnd = m_Elapsed;
        }
    }
}

inline void AutoUpgrades::CountPurchases(const std::array<game::UpgradeSystem::Offer, 3>& offers)
{
    game::WorldsController* worlds = game::WorldsController::Instance();
    if (worlds == nullptr)
    {
        return;
    }
    const std::int32_t levels = offers[0].Level + offers[1].Level + offers[2].Level;
    // Sums are compared only within one world, so a change of world just sets a new baseline. In
    // the same world a rise from 3 to 5 adds two purchases, and a fall adds nothing.
    if (worlds->CurrentWorldIndex() == m_World && levels > m_Levels)
    {
        m_Bought += levels - m_Levels;
    }
    m_World = worlds->CurrentWorldIndex();
    m_Levels = levels;
}

void AutoUpgrades::Update()
{
    const double delta = engine::Engine::Current().GetTime().DeltaTime();
    // Time advances even on frames that return early below, so a later wait includes them.
    m_Elapsed += delta;
    game::UpgradeSystem* upgrades = game::UpgradeSystem::Instance();
    game::CoinsSystem* coins = game::CoinsSystem::Instance();
    if (upgrades == nullptr || coins == nullptr)
    {
        return;
    }
    const std::array<game::UpgradeSystem::Offer, 3>& offers = upgrades->Offers();
    CountPurchases(offers);
    // The cheapest upgrade not at its maximum, among the buttons on screen.
    game::UpgradeButton* cheapest = nullptr;
    std::uint64_t lowest = std::numeric_limits<std::uint64_t>::max();
    for (const engine::Ref<game::UpgradeButton>& ref : m_Buttons)
    {
        game::UpgradeButton* button = ref.Get();
        if (button == nullptr)
        {
            continue;
        }
        const game::UpgradeSystem::Offer& offer = offers[static_cast<std::size_t>(button->GetType())];
        // The strict comparison gives equal prices to the button that comes first in the array.
        if (!offer.Max && offer.Price < lowest)
        {
            lowest = offer.Price;
            cheapest = button;
        }
    }
    // Having every upgrade at its maximum counts as waiting, just like a lack of coins. Coins
    // equal to the price are enough to buy.
    if (cheapest == nullptr || coins->Coins() < lowest)
    {
        // The delay starts over, so the upgrade must stay affordable for BuyDelay without a break.
        m_AffordableFor = 0.0;
        NoteWait();
        return;
    }
    // Being affordable ends the wait even if the button cannot be tapped at the moment.
    m_LastChanceAt = m_Elapsed;
    if (m_FirstAffordableAt < 0.0)
    {
        m_FirstAffordableAt = m_Elapsed;
    }
    m_AffordableFor += delta;
    AutoTapper* tapper = GetComponent<AutoTapper>();
    if (m_AffordableFor >= BuyDelay && tapper != nullptr)
    {
        // After Busy the time is kept and the tap is tried again on the next frame; any other
        // result, refused or not, waits out BuyDelay again.
        if (tapper->Tap(cheapest) != AutoTapper::TapResult::Busy)
        {
            m_AffordableFor = 0.0;
        }
    }
}

} // namespace app
