#pragma once
// Save records of the services.
//
// - ISaveData: the empty base a record may derive from; records are plain
//   structs with public fields, nested in their service as `SaveData`.
// - Saveable: a service with a save record: `Serialize()` makes a new record
//   from the service's state, `Deserialize(record)` replaces the state with it.
//   Records have `to_json`/`from_json` next to them; the save service reaches
//   every Saveable service through its Instance.

#include <concepts>

namespace game
{

struct ISaveData
{
};

template <class T>
concept Saveable = requires(T& service, const typename T::SaveData& record)
{
    {
        service.Serialize()
        } -> std::convertible_to<typename T::SaveData>;
    service.Deserialize(record);
};

} // namespace game
