#pragma once
// WorldsController: the world list, the world being played, how far the list
// is open, buying the next world and travelling between worlds.
//
// - CurrentData(): the world being played; NextData(): the first world not yet
//   open, or null when all are open.
// - CanUnlockNextWorld(): the last open world is completed and a next exists.
// - UnlockNextWorld(force): pays OpenCost of the next world (force skips the
//   checks and the payment), opens it and writes the save file. Does not travel.
// - ChangeWorld(name): false for an unknown name or the world whose scene is
//   loaded; otherwise raises BeforeWorldChanged, swaps the world scene behind
//   the splash and, once the new scene has loaded, sets the current world and
//   raises WorldChanged.
// - Save record { "OpenWorldsCount": LastOpenWorldIndex } (an index, not a
//   count); reading it makes that world current too.

#include "engine/event/Event.h"
#include "game/core/ISaveable.h"
#include "game/core/SaveJson.h"
#include "game/core/Singleton.h"
#include "game/flow/WorldData.h"

#include <cassert>
#include <cstdint>
#include <string_view>
#include <vector>

namespace game
{

class WorldsController : public Singleton<WorldsController>
{
public:
    struct SaveData : ISaveData
    {
        std::int32_t OpenWorldsCount = 0;
    };

    // Raised after the new world's scene has loaded and CurrentWorldIndex is set.
    engine::Event<> WorldChanged;
    // Raised when a change of world begins; CurrentWorldIndex is still the old world.
    engine::Event<> BeforeWorldChanged;

    // Authored: all worlds in opening order (at least one).
    void SetWorlds(std::vector<WorldData> worlds)
    {
        m_Worlds = std::move(worlds);
        ++m_ListRevision;
    }
    const std::vector<WorldData>& Worlds() const { return m_Worlds; }
    // Counts the lists set: caches keyed on the current world tell a new list
    // (other names at the same index) from the old one.
    std::uint32_t ListRevision() const { return m_ListRevision; }

    std::int32_t LastOpenWorldIndex() const { return m_LastOpenWorldIndex; }
    std::int32_t CurrentWorldIndex() const { return m_CurrentWorldIndex; }

    const WorldData& CurrentData() const
    {
        assert(
            m_CurrentWorldIndex >= 0 && static_cast<std::size_t>(m_CurrentWorldIndex) < m_Worlds.size() &&
            "WorldsController has no world at CurrentWorldIndex: set the world list before the scene wakes");
        return m_Worlds.at(static_cast<std::size_t>(m_CurrentWorldIndex));
    }
    const WorldData* NextData() const;
    const WorldData* GetByName(std::string_view name) const;
    std::int32_t GetIndexByName(std::string_view name) const;

    bool CanUnlockNextWorld() const;
    bool UnlockNextWorld(bool force);
    bool ChangeWorld(std::string_view name);

    SaveData Serialize() const;
    void Deserialize(const SaveData& record);

private:
    std::vector<WorldData> m_Worlds;
    std::int32_t m_LastOpenWorldIndex = 0;
    std::int32_t m_CurrentWorldIndex = 0;
    std::uint32_t m_ListRevision = 0;
};

template <class Json>
void to_json(Json& json, const WorldsController::SaveData& record)
{
    json = Json::object();
    json["OpenWorldsCount"] = record.OpenWorldsCount;
}

template <class Json>
void from_json(const Json& json, WorldsController::SaveData& record)
{
    record = WorldsController::SaveData{};
    savejson::ReadInteger(json, "OpenWorldsCount", record.OpenWorldsCount);
}

} // namespace game
