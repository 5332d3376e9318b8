/*
 * Routes additions, payments and loading through SetCoins, so an unchanged balance raises no event
 * in any of them.
 */
#include "game/economy/CoinsSystem.h"

namespace game
{

void CoinsSystem::SetCoins(std::uint64_t value)
{
    if (value == m_Coins)
    {
        return;
    }
    m_Coins = value;
    CoinsCountChanged.Raise(value);
}

void CoinsSystem::AddCoins(std::uint64_t amount)
{
    SetCoins(SaturatingAdd(m_Coins, amount));
}

bool CoinsSystem::TryToSpend(std::uint64_t count)
{
    // Tested first because the unsigned subtraction would wrap: 30 - 50 would become a huge
    // balance.
    if (m_Coins < count)
    {
        return false;
    }
    SetCoins(m_Coins - count);
    return true;
}

CoinsSystem::SaveData CoinsSystem::Serialize() const
{
    return SaveData{m_Coins};
}

void CoinsSystem::Deserialize(const SaveData& record)
{
    SetCoins(record.Coins);
}

} // namespace game
