#pragma once
// GameController: runs the level loop.
//
// - At creation: target frame rate 60, the current world's scene is loaded at
//   once behind the splash, and PlayLevel runs once it has loaded; every
//   WorldChanged plays the new world's current level.
// - PlayLevel(): starts the level routine and returns at once. The routine
//   waits a frame, sets up the building, waits for the offline income to be
//   collected, sends the crew out and raises LevelStarted. One level routine
//   runs at a time: a PlayLevel while one runs (a collect and a change of
//   world close together) stops the older one, so it never sends a crew.
// - WinLevel(): advances the level index, counts the level as passed, writes
//   the save file and raises LevelPassed (handlers see the new index). It does
//   not start the next level; the win screen does, through PlayLevel.

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"

namespace game
{

class GameController : public Singleton<GameController>
{
public:
    static constexpr int TargetFrameRate = 60;

    // Raised after the building, the offline income and the crew are set up.
    engine::Event<> LevelStarted;
    // Raised by WinLevel after the index has advanced and the save is written.
    engine::Event<> LevelPassed;

    void PlayLevel();
    void WinLevel();

protected:
    void OnAwake() override;

private:
    engine::Routine PlayLevelCoroutine();

    engine::RoutineHandle m_LevelRoutine;
};

} // namespace game
