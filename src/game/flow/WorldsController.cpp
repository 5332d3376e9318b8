/*
 * Holds two indices into the authored world list: how far it is open and which world is played.
 * UnlockNextWorld moves only the first, ChangeWorld only the second, and Deserialize sets both.
 * Completion is asked of LevelsSystem, payment of CoinsSystem, and travel ends in a callback run
 * by SceneLoader.
 */
#include "game/flow/WorldsController.h"

#include "game/economy/CoinsSystem.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/SceneLoader.h"
#include "game/persistence/SaveSystem.h"

#include <cassert>
#include <string>

namespace game
{

const WorldData* WorldsController::NextData() const
{
    // With 3 worlds and the last open index 2, next is 3 and the result is null.
    const auto next = static_cast<std::size_t>(m_LastOpenWorldIndex) + 1;
    return next < m_Worlds.size() ? &m_Worlds[next] : nullptr;
}

const WorldData* WorldsController::GetByName(std::string_view name) const
{
    for (const WorldData& world : m_Worlds)
    {
        if (world.Name == name)
        {
            return &world;
        }
    }
    return nullptr;
}

std::int32_t WorldsController::GetIndexByName(std::string_view name) const
{
    for (std::size_t i = 0; i < m_Worlds.size(); ++i)
    {
        if (m_Worlds[i].Name == name)
        {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

bool WorldsController::CanUnlockNextWorld() const
{
    const LevelsSystem* levels = LevelsSystem::Instance();
    const auto last = static_cast<std::size_t>(m_LastOpenWorldIndex);
    // Asks about the last open world, not the one being played, so the answer is the same wherever
    // the player is.
    const bool completed = levels != nullptr && last < m_Worlds.size() &&
                           levels->WorldIsCompleted(std::string_view(m_Worlds[last].Name));
    return completed && NextData() != nullptr;
}

bool WorldsController::UnlockNextWorld(bool force)
{
    if (!force)
    {
        if (!CanUnlockNextWorld())
        {
            return false;
        }
        CoinsSystem* coins = CoinsSystem::Instance();
        // Payment comes after the check, so no coins are spent when nothing can be opened, and
        // NextData is known not to be null here.
        if (coins == nullptr || !coins->TryToSpend(NextData()->OpenCost))
        {
            return false;
        }
    }
    ++m_LastOpenWorldIndex;
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->SaveGame();
    }
    return true;
}

bool WorldsController::ChangeWorld(std::string_view name)
{
    const std::int32_t index = GetIndexByName(name);
    if (index < 0)
    {
        return false;
    }
    SceneLoader* loader = SceneLoader::Instance();
    // Checked before any event is raised: Load ignores the scene loaded last and never runs its
    // callback, so BeforeWorldChanged would have no WorldChanged to follow it.
    if (loader == nullptr || !loader->CanLoad(name))
    {
        return false;
    }
    BeforeWorldChanged.Raise();
    loader->Load(std::string(name),
                 engine::Action(
                     [this, index]
                     {
                         // Set before the event so that handlers calling CurrentData get the new
                         // world. The lambda captures the index because the name is only a view
                         // and may not outlive this call.
                         m_CurrentWorldIndex = index;
                         WorldChanged.Raise();
                     }),
                 false);
    return true;
}

WorldsController::SaveData WorldsController::Serialize() const
{
    SaveData record;
    record.OpenWorldsCount = m_LastOpenWorldIndex;
    return record;
}

void WorldsController::Deserialize(const SaveData& record)
{
    // A negative index becomes 0; with 3 worlds, a saved 5 becomes 2.
    std::int32_t index = record.OpenWorldsCount < 0 ? 0 : record.OpenWorldsCount;
    // A save from a build with more worlds must not leave the game pointing past the list.
    if (!m_Worlds.empty() && static_cast<std::size_t>(index) >= m_Worlds.size())
    {
        index = static_cast<std::int32_t>(m_Worlds.size()) - 1;
    }
    m_LastOpenWorldIndex = index;
    m_CurrentWorldIndex = index;
}

} // namespace game
