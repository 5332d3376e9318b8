/*
 * Buys upgrades by clicking their buttons, at most one click per frame. Update finds the cheapest
 * upgrade below its maximum, times how long the coins have covered the lowest price, and clicks
 * after BuyDelay.
 */
#include "app/AutoUpgrades.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/ui/UpgradeButton.h"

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

void AutoUpgrades::WriteSummary(std::ostream& out) const
{
    out << "upgrades bought: " << m_Bought;
    // The field starts at -1, so a negative value means nothing was ever affordable.
    if (m_FirstAffordableAt >= 0.0)
    {
        out << ", first affordable at " << std::fixed << std::setprecision(1) << m_FirstAffordableAt << " s";
    }
    out << '\n';
}

void AutoUpgrades::Update()
{
    const double delta = engine::Engine::Current().GetTime().DeltaTime();
    m_Elapsed += delta;
    game::UpgradeSystem* upgrades = game::UpgradeSystem::Instance();
    game::CoinsSystem* coins = game::CoinsSystem::Instance();
    if (upgrades == nullptr || coins == nullptr)
    {
        return;
    }
    // The cheapest upgrade not at its maximum, among the buttons on screen.
    game::UpgradeButton* cheapest = nullptr;
    // Starting from the largest value lets the first real price win. The strict comparison below
    // keeps the earlier button on a tie: with prices 50, 30 and 30 the second is chosen.
    std::uint64_t lowest = std::numeric_limits<std::uint64_t>::max();
    for (const engine::Ref<game::UpgradeButton>& ref : m_Buttons)
    {
        game::UpgradeButton* button = ref.Get();
        if (button == nullptr)
        {
            continue;
        }
        bool max = false;
        std::uint64_t price = 0;
        switch (button->GetType())
        {
        case game::UpgradeButton::Type::Speed:
            max = upgrades->SpeedMax();
            // The 0 for a maxed upgrade is never compared, as the test of max below comes first.
            price = max ? 0 : upgrades->SpeedPrice();
            break;
        case game::UpgradeButton::Type::Workers:
            max = upgrades->WorkersMax();
            price = max ? 0 : upgrades->WorkersPrice();
            break;
        case game::UpgradeButton::Type::Strength:
            max = upgrades->StrengthMax();
            price = max ? 0 : upgrades->StrengthPrice();
            break;
        }
        if (!max && price < lowest)
        {
            lowest = price;
            cheapest = button;
        }
    }
    if (cheapest == nullptr || coins->Coins() < lowest)
    {
        m_AffordableFor = 0.0;
        return;
    }
    if (m_FirstAffordableAt < 0.0)
    {
        m_FirstAffordableAt = m_Elapsed;
    }
    // The wait belongs to no single button: it carries on if another becomes the cheapest. It also
    // runs while the button is hidden, so the click can follow as soon as the button shows.
    m_AffordableFor += delta;
    if (m_AffordableFor >= BuyDelay && cheapest->GetGameObject().ActiveInHierarchy() &&
        cheapest->IsInteractable())
    {
        m_AffordableFor = 0.0;
        // Coins that fell during the click are the sign of a purchase.
        const std::uint64_t before = coins->Coins();
        cheapest->OnClick.Raise();
        if (coins->Coins() < before)
        {
            ++m_Bought;
        }
    }
}

} // namespace app
