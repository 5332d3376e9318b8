/*
 * Keeps one progress record per world and turns the current world's record into a building in the
 * scene. Records are found by the world name that WorldsController reports, so a change of world
 * switches records without copying anything. SetupLevel reads the index and the remaining pieces,
 * DecreaseLevelPiecesCount lowers that count, and at zero a delayed call reaches
 * GameController::WinLevel, which comes back through SetCurrentLevelIndex. Two caches shorten the
 * lookup: m_CurrentCache serves Current, and m_CurrentState, checked against m_StatesRevision,
 * serves CurrentState.
 */
#include "game/flow/LevelsSystem.h"

#include "engine/core/Engine.h"
#include "game/flow/GameController.h"
#include "game/flow/WorldsController.h"

#include <algorithm>
#include <cassert>
#include <climits>

namespace game
{

namespace
{

const WorldsController& Worlds()
{
    const WorldsController* worlds = WorldsController::Instance();
    assert(worlds != nullptr && "LevelsSystem needs a WorldsController in the loaded scenes");
    return *worlds;
}

} // namespace

// Compares the name even when the cached index is in range, because a change of world does not
// reset that index. A world without a record gets one here, and the push_back may move the vector,
// so a reference from an earlier call must not be kept across a call that can add a record.
LevelsSystem::WorldState& LevelsSystem::Current()
{
    const std::string& name = Worlds().CurrentData().Name;
    if (m_CurrentCache >= 0 && static_cast<std::size_t>(m_CurrentCache) < m_WorldsState.size() &&
        m_WorldsState[static_cast<std::size_t>(m_CurrentCache)].WorldName == name)
    {
        return m_WorldsState[static_cast<std::size_t>(m_CurrentCache)];
    }
    for (std::size_t i = 0; i < m_WorldsState.size(); ++i)
    {
        if (m_WorldsState[i].WorldName == name)
        {
            m_CurrentCache = static_cast<int>(i);
            return m_WorldsState[i];
        }
    }
    m_WorldsState.push_back(WorldState{name, 0, 0, 0});
    // Without this step CurrentState would go on giving its cached "not visited" answer for the
    // world just added.
    ++m_StatesRevision;
    m_CurrentCache = static_cast<int>(m_WorldsState.size()) - 1;
    return m_WorldsState.back();
}

const std::vector<engine::Ref<DestroyedObject>>& LevelsSystem::Levels() const
{
    return Worlds().CurrentData().Levels;
}

std::int32_t LevelsSystem::CurrentLevelIndex()
{
    return Current().CurrentLevelIndex;
}

void LevelsSystem::SetCurrentLevelIndex(std::int32_t value)
{
    WorldState& state = Current();
    const auto count = static_cast<std::int32_t>(Levels().size());
    if (value >= count)
    {
        // With 3 buildings, PrevCycle 0 and index 2 the player is on level 3. Setting 3 gives
        // PrevCycle 3 and index 0, which TotalLevelNumber reports as level 4.
        state.PrevCycle += count;
        value = 0;
    }
    state.CurrentLevelIndex = value;
}

std::int32_t LevelsSystem::TotalLevelNumber()
{
    const WorldState& state = Current();
    return state.PrevCycle + state.CurrentLevelIndex + 1;
}

// The pointer leads into m_WorldsState and holds only until a record is added or the list is
// replaced.
const LevelsSystem::WorldState* LevelsSystem::FindState(std::string_view worldName) const
{
    for (const WorldState& state : m_WorldsState)
    {
        if (state.WorldName == worldName)
        {
            return &state;
        }
    }
    return nullptr;
}

// The slow path of CurrentState: searches by name and stores the answer with the ids and revisions
// it depends on. A missing record is stored too, as index -1, so an unvisited world is not
// searched for again each time.
const LevelsSystem::WorldState* LevelsSystem::FindCurrentState(const WorldsController* worlds) const
{
    if (worlds == nullptr || worlds->Worlds().empty())
    {
        return nullptr;
    }
    const WorldState* state = FindState(worlds->CurrentData().Name);
    m_CurrentState = CurrentStateCache{worlds->Id(),
                                       worlds->CurrentWorldIndex(),
                                       worlds->ListRevision(),
                                       m_StatesRevision,
                                       state != nullptr ? static_cast<int>(state - m_WorldsState.data()) : -1,
                                       true};
    return state;
}

bool LevelsSystem::WorldIsCompleted(std::optional<std::string_view> worldName) const
{
    const std::string_view name = worldName ? *worldName : std::string_view(Worlds().CurrentData().Name);
    const WorldState* state = FindState(name);
    if (state == nullptr)
    {
        return false;
    }
    const WorldData* world = Worlds().GetByName(name);
    if (world == nullptr)
    {
        return false;
    }
    // The left side is the number of the level now being played, one more than the levels won.
    // With LevelsCount 10, playing level 10 gives 10 > 10, not completed; winning it gives 11 >
    // 10.
    return state->CurrentLevelIndex + state->PrevCycle + 1 > world->LevelsCount;
}

void LevelsSystem::DecreaseLevelPiecesCount(std::int32_t count)
{
    WorldState& state = Current();
    state.CurrentLevelPiecesCount -= count;
    if (state.CurrentLevelPiecesCount <= 0)
    {
        // The controller is looked up when the delay ends, not now, so nothing happens if it is
        // gone by then. The count stays at 0 or below, which makes the next SetupLevel take the
        // full count of the next building.
        engine::Engine::Current().Tweens().DelayedCall(WinDelay,
                                                       engine::Action(
                                                           []
                                                           {
                                                               if (GameController* controller =
                                                                       GameController::Instance())
                                                               {
                                                                   controller->WinLevel();
                                                               }
                                                           }),
                                                       true, this);
    }
}

void LevelsSystem::RepairLevelIndex(WorldState& state)
{
    // Only a save from a build with other buildings gets here. The player
    // keeps the level number (and a completed world stays completed): the
    // surplus moves into the cycle offset and the level starts afresh on the
    // first building.
    const std::int64_t number = static_cast<std::int64_t>(state.PrevCycle) + state.CurrentLevelIndex;
    // The sum is made in 64 bits so that it cannot overflow, and the upper bound leaves room for
    // the + 1 in TotalLevelNumber. PrevCycle 6 with index 4 is level 11, and so is the repaired 10
    // with index 0.
    state.PrevCycle = static_cast<std::int32_t>(std::clamp<std::int64_t>(number, 0, INT32_MAX - 1));
    state.CurrentLevelIndex = 0;
    state.CurrentLevelPiecesCount = 0;
}

engine::Routine LevelsSystem::SetupLevel()
{
    engine::Engine& engine = engine::Engine::Current();
    if (DestroyedObject* standing = m_CurrentLevelInstance.Get())
    {
        engine.Destroy(standing->GetGameObject());
    }

    const auto& levels = Levels();
    WorldState& state = Current();
    if (state.CurrentLevelIndex < 0 || static_cast<std::size_t>(state.CurrentLevelIndex) >= levels.size())
    {
        RepairLevelIndex(state);
    }
    const DestroyedObject* templateBuilding = levels[static_cast<std::size_t>(state.CurrentLevelIndex)].Get();
    assert(templateBuilding != nullptr && "a world's building template is gone");
    if (templateBuilding == nullptr)
    {
        co_return;
    }

    const engine::Transform& from = templateBuilding->GetTransform();
    DestroyedObject& clone = engine.Instantiate(*templateBuilding, from.Position(), from.Rotation());
    // Stored before the flight is awaited, so DestroyLevelInstance can find the building even if
    // the level routine is stopped halfway.
    m_CurrentLevelInstance = clone;
    engine::GameObject& object = clone.GetGameObject();
    // The target has to be read before the clone is moved to its starting point. Only x differs
    // between the two, so the building slides in sideways.
    const glm::vec3 target = object.GetTransform().Position();
    object.GetTransform().SetPosition(glm::vec3(FlyInStartX, target.y, target.z));

    // A saved count above the building's (its template changed since) could
    // never reach 0: the level starts afresh instead.
    if (state.CurrentLevelPiecesCount <= 0 || state.CurrentLevelPiecesCount > clone.PiecesCount())
    {
        state.CurrentLevelPiecesCount = clone.PiecesCount();
    }
    else
    {
        // For a building of 20 pieces, a saved count of 7 strips the clone down to 7, while a
        // saved 0 or 25 takes the branch above and starts with 20.
        clone.DismantleTo(state.CurrentLevelPiecesCount);
    }

    co_await engine.Tweens().Move(object, target, FlyInDuration);
}

void LevelsSystem::Start()
{
    if (WorldsController* worlds = WorldsController::Instance())
    {
        worlds->WorldChanged.Subscribe(this, &LevelsSystem::OnWorldChanged);
    }
}

void LevelsSystem::DestroyLevelInstance()
{
    if (DestroyedObject* standing = m_CurrentLevelInstance.Get())
    {
        engine::Destroy(standing->GetGameObject());
    }
    m_CurrentLevelInstance = nullptr; // gone from now on, not only at the end of the frame
}

LevelsSystem::SaveData LevelsSystem::Serialize() const
{
    SaveData record;
    record.WorldsState = m_WorldsState;
    record.TotalLevelsPassed = m_TotalLevelsPassed;
    return record;
}

// Replaces the records only. The standing building is left as it is until SetupLevel or
// DestroyLevelInstance runs.
void LevelsSystem::Deserialize(const SaveData& record)
{
    m_WorldsState = record.WorldsState;
    m_TotalLevelsPassed = record.TotalLevelsPassed;
    m_CurrentCache = -1; // the cache points into the list just replaced
    ++m_StatesRevision;
}

} // namespace game
