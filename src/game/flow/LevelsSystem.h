#pragma once
// LevelsSystem: which level of each world the player is on, and how much of
// the standing building is still to be delivered.
//
// - One WorldState per visited world (created on first use while it is
//   current). The level number the player sees is PrevCycle +
//   CurrentLevelIndex + 1: the world's buildings repeat in cycles and the
//   numbers keep growing.
// - SetCurrentLevelIndex(value): a value past the world's last building wraps
//   to 0 and adds the building count to PrevCycle.
// - WorldIsCompleted(name): the world's LevelsCount levels have been won
//   (no name: the current world). False for a world never visited or unknown.
// - DecreaseLevelPiecesCount(count): counts delivered pieces; when nothing is
//   left, GameController::WinLevel runs 1 s later in real time.
// - SetupLevel(): routine; destroys the standing building, clones the current
//   one, removes the pieces already delivered and flies it in from x = 15. A
//   saved index past a shortened building list keeps its level number: the
//   surplus moves into PrevCycle and the level starts on the first building.
// - Save record { "WorldsState": [...], "TotalLevelsPassed": n }.

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/ISaveable.h"
#include "game/core/SaveJson.h"
#include "game/core/Singleton.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/WorldsController.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class LevelsSystem : public Singleton<LevelsSystem>
{
public:
    struct WorldState
    {
        std::string WorldName;
        // Pieces still to deliver; 0 or less: the next SetupLevel takes the full count.
        std::int32_t CurrentLevelPiecesCount = 0;
        std::int32_t CurrentLevelIndex = 0;
        // Buildings of all completed passes through the world's list.
        std::int32_t PrevCycle = 0;

        friend bool operator==(const WorldState&, const WorldState&) = default;
    };

    struct SaveData : ISaveData
    {
        std::vector<WorldState> WorldsState;
        std::int32_t TotalLevelsPassed = 0;
    };

    // The building starts here along x and flies to its own place.
    static constexpr float FlyInStartX = 15.0f;
    static constexpr float FlyInDuration = 1.5f;
    // Real-time pause between the last delivery and the win.
    static constexpr float WinDelay = 1.0f;

    std::int32_t CurrentLevelIndex();
    void SetCurrentLevelIndex(std::int32_t value);
    std::int32_t TotalLevelNumber();
    std::int32_t TotalLevelsPassed() const { return m_TotalLevelsPassed; }
    void SetTotalLevelsPassed(std::int32_t value) { m_TotalLevelsPassed = value; }

    // The building standing in the scene, or null.
    DestroyedObject* CurrentLevelInstance() const { return m_CurrentLevelInstance.Get(); }
    // Destroys the standing building, if any (a change of world, a clear of progress).
    void DestroyLevelInstance();

    bool WorldIsCompleted(std::optional<std::string_view> worldName = std::nullopt) const;
    void DecreaseLevelPiecesCount(std::int32_t count);
    engine::Routine SetupLevel();

    // The record of a world, or null when it has never been visited.
    const WorldState* FindState(std::string_view worldName) const;
    // FindState of the current world, asked every frame: kept until the world,
    // the world list or the set of records changes. Null without a world list.
    [[gnu::always_inline]] const WorldState* CurrentState() const
    {
        const WorldsController* worlds = WorldsController::Instance();
        const CurrentStateCache& cache = m_CurrentState;
        if (worlds != nullptr && cache.Valid && cache.Worlds == worlds->Id() &&
            cache.WorldIndex == worlds->CurrentWorldIndex() && cache.ListRevision == worlds->ListRevision() &&
            cache.StatesRevision == m_StatesRevision)
        {
            return cache.Index >= 0 ? &m_WorldsState[static_cast<std::size_t>(cache.Index)] : nullptr;
        }
        return FindCurrentState(worlds);
    }

    SaveData Serialize() const;
    void Deserialize(const SaveData& record);

protected:
    void Start() override;

private:
    WorldState& Current();
    const std::vector<engine::Ref<DestroyedObject>>& Levels() const;
    void OnWorldChanged() { DestroyLevelInstance(); }
    static void RepairLevelIndex(WorldState& state);
    const WorldState* FindCurrentState(const WorldsController* worlds) const;

    int m_CurrentCache = -1; // index into m_WorldsState of the last Current, or -1
    std::vector<WorldState> m_WorldsState;
    // Counts the changes to the set of records (one added, all replaced).
    std::uint32_t m_StatesRevision = 0;
    // What CurrentState answered, and for which world, list and records.
    struct CurrentStateCache
    {
        engine::ObjectId Worlds; // the worlds service that answered
        std::int32_t WorldIndex = -1;
        std::uint32_t ListRevision = 0;
        std::uint32_t StatesRevision = 0;
        int Index = -1; // into m_WorldsState (kept by a copy of the service), or -1: not visited
        bool Valid = false;
    };
    mutable CurrentStateCache m_CurrentState;
    engine::Ref<DestroyedObject> m_CurrentLevelInstance;
    std::int32_t m_TotalLevelsPassed = 0;
};

template <class Json>
void to_json(Json& json, const LevelsSystem::WorldState& state)
{
    json = Json::object();
    json["WorldName"] = state.WorldName;
    json["CurrentLevelPiecesCount"] = state.CurrentLevelPiecesCount;
    json["CurrentLevelIndex"] = state.CurrentLevelIndex;
    json["PrevCycle"] = state.PrevCycle;
}

// Strict (SaveJson.h). The counters that number the levels are never
// negative and the level number they make fits its type.
template <class Json>
void from_json(const Json& json, LevelsSystem::WorldState& state)
{
    state = LevelsSystem::WorldState{};
    savejson::ReadText(json, "WorldName", state.WorldName);
    savejson::ReadInteger(json, "CurrentLevelPiecesCount", state.CurrentLevelPiecesCount);
    savejson::ReadInteger(json, "CurrentLevelIndex", state.CurrentLevelIndex);
    savejson::ReadInteger(json, "PrevCycle", state.PrevCycle);
    if (state.CurrentLevelIndex < 0 || state.PrevCycle < 0)
    {
        throw SaveRecordError("a level index or cycle offset is negative");
    }
    if (static_cast<std::int64_t>(state.PrevCycle) + state.CurrentLevelIndex + 1 > INT32_MAX)
    {
        throw SaveRecordError("the level number is too large");
    }
    // Within the type but past any play: held where the wins to come still fit.
    state.PrevCycle = std::min(state.PrevCycle, savejson::MaxCount);
    state.CurrentLevelIndex = std::min(state.CurrentLevelIndex, savejson::MaxCount);
    state.CurrentLevelPiecesCount =
        savejson::Clamp(state.CurrentLevelPiecesCount, -savejson::MaxCount, savejson::MaxCount);
}

template <class Json>
void to_json(Json& json, const LevelsSystem::SaveData& record)
{
    json = Json::object();
    json["WorldsState"] = Json::array();
    for (const LevelsSystem::WorldState& state : record.WorldsState)
    {
        Json entry;
        to_json(entry, state);
        json["WorldsState"].push_back(std::move(entry));
    }
    json["TotalLevelsPassed"] = record.TotalLevelsPassed;
}

template <class Json>
void from_json(const Json& json, LevelsSystem::SaveData& record)
{
    record = LevelsSystem::SaveData{};
    savejson::ReadArray(json, "WorldsState", record.WorldsState);
    savejson::ReadInteger(json, "TotalLevelsPassed", record.TotalLevelsPassed);
    record.TotalLevelsPassed = savejson::Clamp(record.TotalLevelsPassed, 0, savejson::MaxCount);
}

} // namespace game
