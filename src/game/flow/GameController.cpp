/*
 * Ties scene loading, level setup and saving into one loop. The first scene load and every later
 * WorldChanged both end in PlayLevel, which runs the setup steps in one routine and keeps its
 * handle so that a newer call can replace it. WinLevel only moves the counters on and saves them.
 */
#include "game/flow/GameController.h"

#include "engine/core/Engine.h"
#include "engine/routine/Waits.h"
#include "game/crew/Prorab.h"
#include "game/economy/AFKIncome.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveSystem.h"

#include <cassert>

namespace game
{

void GameController::OnAwake()
{
    engine::Engine::Current().GetTime().SetTargetFrameRate(TargetFrameRate);
    WorldsController* worlds = WorldsController::Instance();
    SceneLoader* loader = SceneLoader::Instance();
    assert(worlds != nullptr && loader != nullptr &&
           "GameController needs a WorldsController and a SceneLoader in the main scene");
    if (worlds == nullptr || loader == nullptr)
    {
        return;
    }
    // This load does not go through ChangeWorld, so no WorldChanged follows it and PlayLevel has
    // to be handed over as the callback.
    loader->Load(worlds->CurrentData().Name, engine::Action::Bind(this, &GameController::PlayLevel), true);
    worlds->WorldChanged.Subscribe(this, &GameController::PlayLevel);
}

void GameController::PlayLevel()
{
    StopRoutine(m_LevelRoutine); // a finished or null handle is ignored
    m_LevelRoutine = StartRoutine(PlayLevelCoroutine());
}

engine::Routine GameController::PlayLevelCoroutine()
{
    // PlayLevel can run as a WorldChanged handler. The wait lets the other handlers, such as the
    // one in LevelsSystem that destroys the old building, finish first in whatever order they are
    // called.
    co_await engine::WaitForNextFrame{};
    if (LevelsSystem* levels = LevelsSystem::Instance())
    {
        co_await levels->SetupLevel();
    }
    if (AFKIncome* income = AFKIncome::Instance())
    {
        co_await income->CheckAFKIncome();
    }
    if (Prorab* foreman = Prorab::Instance())
    {
        foreman->SetupDemontajnikov();
    }
    LevelStarted.Raise();
}

void GameController::WinLevel()
{
    LevelsSystem* levels = LevelsSystem::Instance();
    assert(levels != nullptr && "WinLevel needs a LevelsSystem");
    if (levels == nullptr)
    {
        return;
    }
    // The setter handles the wrap, so index + 1 may equal the building count here.
    levels->SetCurrentLevelIndex(levels->CurrentLevelIndex() + 1);
    levels->SetTotalLevelsPassed(levels->TotalLevelsPassed() + 1);
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->SaveGame();
    }
    LevelPassed.Raise();
}

} // namespace game
