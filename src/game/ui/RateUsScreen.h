#pragma once
// RateUsScreen: the rate-us prompt, a service because the save file keeps its
// state and the analytics service listens to its answer.
//
// - Status(): when the prompt may show: -1 never answered, 0 answered
//   positively (never again), a positive value: the local moment in ticks
//   after which it may show again. Starts at -1.
// - Serialize()/Deserialize(record): the save record { "Status": value }.

#include "game/core/ISaveable.h"
#include "game/core/SaveJson.h"
#include "game/core/Singleton.h"

#include <cstdint>

namespace game
{

class RateUsScreen : public Singleton<RateUsScreen>
{
public:
    static constexpr std::int64_t NeverAnswered = -1;

    struct SaveData : ISaveData
    {
        std::int64_t Status = NeverAnswered;
    };

    std::int64_t Status() const { return m_Status; }

    SaveData Serialize() const;
    void Deserialize(const SaveData& record);

private:
    std::int64_t m_Status = NeverAnswered;
};

template <class Json>
void to_json(Json& json, const RateUsScreen::SaveData& record)
{
    json = Json::object();
    json["Status"] = record.Status;
}

template <class Json>
void from_json(const Json& json, RateUsScreen::SaveData& record)
{
    record = RateUsScreen::SaveData{};
    savejson::ReadInteger(json, "Status", record.Status);
}

} // namespace game
