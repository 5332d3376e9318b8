#pragma once
// CoinsSystem: the service that holds the player's coin balance.
//
// - Coins()/SetCoins(value): the balance. Setting a different value stores it
//   and then raises CoinsCountChanged(value); setting the current value does
//   nothing. Every income is credited as SetCoins(Coins() + amount); use
//   AddCoins for that, it saturates at the top of the range instead of wrapping.
// - TryToSpend(count): pays count if the balance covers it, else changes nothing.
// - Serialize()/Deserialize(record): the save record { "Coins": balance }.

#include "engine/event/Event.h"
#include "game/core/SaveJson.h"
#include "game/core/Singleton.h"
#include "game/economy/Money.h"

#include <cstdint>

namespace game
{

class CoinsSystem : public Singleton<CoinsSystem>
{
public:
    struct SaveData
    {
        std::uint64_t Coins = 0;
    };

    // Raised with the new balance after every change of the balance; handlers
    // already see the new value through Coins().
    engine::Event<std::uint64_t> CoinsCountChanged;

    std::uint64_t Coins() const { return m_Coins; }
    void SetCoins(std::uint64_t value);

    // SetCoins(Coins() + amount), held at the largest balance rather than
    // wrapping past it. Raises no event when amount is 0 or the balance is full.
    void AddCoins(std::uint64_t amount);

    // False (and nothing changes) when the balance is below count; otherwise
    // pays count through SetCoins and returns true.
    bool TryToSpend(std::uint64_t count);

    SaveData Serialize() const;
    void Deserialize(const SaveData& record);

private:
    std::uint64_t m_Coins = 0;
};

// JSON form of the save record (works with nlohmann::json and ordered_json).
template <class Json>
void to_json(Json& json, const CoinsSystem::SaveData& record)
{
    json = Json::object();
    json["Coins"] = record.Coins;
}

// Strict (SaveJson.h): the balance is a whole number from 0 to the largest amount.
template <class Json>
void from_json(const Json& json, CoinsSystem::SaveData& record)
{
    record = CoinsSystem::SaveData{};
    savejson::ReadInteger(json, "Coins", record.Coins);
}

} // namespace game
