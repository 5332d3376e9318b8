/*
 * Gathers a run's figures from game events and prints them. Start subscribes to level and hiring
 * events; those handlers in turn subscribe to the workers' deliveries, which feed a run total and
 * a per-level count. WriteSummary combines these counters with the coins, world and level read
 * from the live game systems at the moment it is called.
 */
#include "app/PlayStats.h"

#include "engine/core/Engine.h"
#include "game/crew/Prorab.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/LongExtensions.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"

#include <iomanip>
#include <ostream>

namespace app
{

void PlayStats::Start()
{
    if (game::GameController* controller = game::GameController::Instance())
    {
        controller->LevelStarted.Subscribe(this, &PlayStats::OnLevelStarted);
        controller->LevelPassed.Subscribe(this, &PlayStats::OnLevelPassed);
    }
    if (game::Prorab* foreman = game::Prorab::Instance())
    {
        foreman->DemontajnikSpawned.Subscribe(this, &PlayStats::OnWorkerHired);
    }
}

void PlayStats::OnLevelStarted()
{
    ++m_LevelsStarted;
    // Cleared at the start of a level, not when it is passed, so the finished level's count stays
    // readable in between.
    m_LevelPieces = 0;
    if (game::Prorab* foreman = game::Prorab::Instance())
    {
        for (const auto& guy : foreman->Guys())
        {
            // An entry of the crew list can yield null, and is then skipped.
            if (game::Demontajnik* worker = guy.Get())
            {
                worker->PiecesDelivered.Subscribe(this, &PlayStats::OnPiecesDelivered);
            }
        }
    }
}

void PlayStats::OnLevelPassed()
{
    m_LastPassTime = engine::Engine::Current().GetTime().GameTime();
    // Tested before the increment, so only the first win sets the first time: wins at 40 s and 95
    // s leave 40 as the first and 95 as the last.
    if (m_LevelsPassed == 0)
    {
        m_FirstPassTime = m_LastPassTime;
    }
    ++m_LevelsPassed;
}

void PlayStats::OnWorkerHired()
{
    game::Prorab* foreman = game::Prorab::Instance();
    if (foreman != nullptr && !foreman->Guys().empty())
    {
        // Takes the last of the crew as the newcomer, which holds only while hiring appends to the
        // list before raising the event.
        if (game::Demontajnik* worker = foreman->Guys().back().Get())
        {
            worker->PiecesDelivered.Subscribe(this, &PlayStats::OnPiecesDelivered);
        }
    }
}

void PlayStats::OnPiecesDelivered(game::Demontajnik* /*worker*/, std::int32_t count)
{
    m_PiecesDelivered += count;
    m_LevelPieces += count;
}

void PlayStats::WriteSummary(std::ostream& out) const
{
    out << "levels passed: " << m_LevelsPassed << " (started " << m_LevelsStarted << ")";
    // Without a win both times are still 0, which would read as a win at 0 s.
    if (m_LevelsPassed > 0)
    {
        out << ", first won at " << std::fixed << std::setprecision(1) << m_FirstPassTime << " s, last at "
            << m_LastPassTime << " s" << std::defaultfloat;
    }
    out << '\n';
    if (const game::CoinsSystem* coins = game::CoinsSystem::Instance())
    {
        out << "coins: " << coins->Coins() << " (" << game::LongExtensions::FormatNumber(coins->Coins())
            << ")\n";
    }
    if (const game::WorldsController* worlds = game::WorldsController::Instance())
    {
        // Indices count from 0 and are printed from 1, so index 0 of three worlds shows as "1 of
        // 3".
        out << "world: " << worlds->CurrentData().Name << " (" << worlds->CurrentWorldIndex() + 1 << " of "
            << worlds->Worlds().size() << ", " << worlds->LastOpenWorldIndex() + 1 << " open)\n";
    }
    if (game::LevelsSystem* levels = game::LevelsSystem::Instance())
    {
        out << "level: " << levels->TotalLevelNumber() << '\n';
    }
    out << "pieces delivered: " << m_PiecesDelivered << '\n';
}

} // namespace app
