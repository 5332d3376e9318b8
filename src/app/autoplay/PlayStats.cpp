/*
 * Keeps counters and times of a running game by listening to the events of its controllers. Start
 * subscribes the handlers and records what was already true, so that only later changes are
 * counted as the run's own. From then on the handlers add to the counters, while Update polls the
 * number of open worlds and stamps new ones. A time below zero means "not yet" throughout, and the
 * handlers rely on that to keep the first occurrence. WriteSummary only reads what was gathered,
 * together with the services' present state.
 */
#include "app/autoplay/PlayStats.h"

#include "engine/core/Engine.h"
#include "game/bonuses/DoubleProfitBonusController.h"
#include "game/bonuses/DoubleSpeedBonusController.h"
#include "game/bonuses/SquadBonusController.h"
#include "game/bonuses/VIPBonusController.h"
#include "game/crew/Prorab.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/LongExtensions.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace app
{

void PlayStats::Start()
{
    // Each service is optional here: when one is absent its events are not subscribed and the
    // figures that depend on them keep their initial values.
    if (game::GameController* controller = game::GameController::Instance())
    {
        controller->LevelStarted.Subscribe(this, &PlayStats::OnLevelStarted);
        controller->LevelPassed.Subscribe(this, &PlayStats::OnLevelPassed);
    }
    if (game::Prorab* foreman = game::Prorab::Instance())
    {
        foreman->DemontajnikSpawned.Subscribe(this, &PlayStats::OnWorkerHired);
    }
    if (game::CoinsSystem* coins = game::CoinsSystem::Instance())
    {
        // The starting balance is the baseline, so coins already held are not taken for the first
        // rise.
        m_LastCoins = coins->Coins();
        coins->CoinsCountChanged.Subscribe(this, &PlayStats::OnCoinsChanged);
    }
    if (auto* profit = game::DoubleProfitBonusController::Instance())
    {
        profit->BonusActiveChanged.Subscribe(this, &PlayStats::OnDoubleProfit);
    }
    if (auto* speed = game::DoubleSpeedBonusController::Instance())
    {
        speed->BonusActiveChanged.Subscribe(this, &PlayStats::OnDoubleSpeed);
    }
    if (auto* squad = game::SquadBonusController::Instance())
    {
        squad->BonusActiveChanged.Subscribe(this, &PlayStats::OnSquad);
    }
    if (auto* vip = game::VIPBonusController::Instance())
    {
        vip->Claimed.Subscribe(this, &PlayStats::OnVipClaimed);
    }
    if (game::WorldsController* worlds = game::WorldsController::Instance())
    {
        // Sized once, here. Without a WorldsController the list stays empty, and the bounds checks
        // in NoteOpenWorlds and CurrentWorld then keep the rest from indexing it.
        m_Worlds.assign(worlds->Worlds().size(), WorldTimes{});
        // Every world before the last open one was completed to open the next.
        for (std::int32_t i = 0;
             i < worlds->LastOpenWorldIndex() && i < static_cast<std::int32_t>(m_Worlds.size()); ++i)
        {
            m_Worlds[static_cast<std::size_t>(i)].CompletedAt = 0.0;
        }
        const game::LevelsSystem* levels = game::LevelsSystem::Instance();
        // The loop above proves completion from a later world being open, which says nothing about
        // the last open one. The levels system is asked instead, for the world being played.
        if (levels != nullptr && levels->WorldIsCompleted() && CurrentWorld() != nullptr)
        {
            CurrentWorld()->CompletedAt = 0.0;
        }
    }
    // Must follow the sizing of m_Worlds. Worlds open already are stamped 0.0 here, which leaves
    // only newly opened ones for Update.
    NoteOpenWorlds(0.0);
}

// A panel's bonus counts when it is switched on (its flag is also set false
// when it runs out).
void PlayStats::OnDoubleProfit(bool active)
{
    m_Bonuses.DoubleProfit += active ? 1 : 0;
}

void PlayStats::OnDoubleSpeed(bool active)
{
    m_Bonuses.DoubleSpeed += active ? 1 : 0;
}

void PlayStats::OnSquad(bool active)
{
    m_Bonuses.Squad += active ? 1 : 0;
}

void PlayStats::OnCoinsChanged(std::uint64_t count)
{
    // Once set, the time is not touched again. Any rise over the previous balance counts, not just
    // a new high: starting at 50, a fall to 20 and then a gain to 30 stamps the moment of the
    // gain.
    if (m_FirstCoinAt < 0.0 && count > m_LastCoins)
    {
        m_FirstCoinAt = engine::Engine::Current().GetTime().GameTime();
    }
    // Updated on falls as well, or a gain after spending would be compared with an outdated
    // balance.
    m_LastCoins = count;
}

void PlayStats::OnVipClaimed()
{
    ++m_Bonuses.VIP;
}

void PlayStats::Update()
{
    NoteOpenWorlds(engine::Engine::Current().GetTime().GameTime());
}

void PlayStats::NoteOpenWorlds(double time)
{
    const game::WorldsController* worlds = game::WorldsController::Instance();
    if (worlds == nullptr)
    {
        return;
    }
    // The index of the last open world plus one is the count of open worlds, limited to the
    // entries that exist.
    const int open = std::min<int>(worlds->LastOpenWorldIndex() + 1, static_cast<int>(m_Worlds.size()));
    // m_OpenWorlds carries over between calls and only grows, so a world is stamped once. If the
    // count goes from 1 to 3 between two looks, worlds 1 and 2 get the same time.
    for (; m_OpenWorlds < open; ++m_OpenWorlds)
    {
        m_Worlds[static_cast<std::size_t>(m_OpenWorlds)].OpenedAt = time;
    }
}

PlayStats::WorldTimes* PlayStats::CurrentWorld()
{
    const game::WorldsController* worlds = game::WorldsController::Instance();
    if (worlds == nullptr || worlds->CurrentWorldIndex() < 0 ||
        static_cast<std::size_t>(worlds->CurrentWorldIndex()) >= m_Worlds.size())
    {
        return nullptr;
    }
    // The pointer goes into m_Worlds and holds only until that vector is assigned again, which
    // happens in Start alone.
    return &m_Worlds[static_cast<std::size_t>(worlds->CurrentWorldIndex())];
}

void PlayStats::OnLevelStarted()
{
    ++m_LevelsStarted;
    // Cleared at the start of a level, not at its end, so the count of a level just passed can
    // still be read.
    m_LevelPieces = 0;
    if (game::Prorab* foreman = game::Prorab::Instance())
    {
        // Hooks the workers present when the level starts; those who come later are hooked by
        // OnWorkerHired.
        for (const auto& guy : foreman->Guys())
        {
            if (game::Demontajnik* worker = guy.Get())
            {
                worker->PiecesDelivered.Subscribe(this, &PlayStats::OnPiecesDelivered);
            }
        }
    }
}

void PlayStats::OnLevelPassed()
{
    const double now = engine::Engine::Current().GetTime().GameTime();
    const game::WorldsController* worlds = game::WorldsController::Instance();
    // Appended in the order of the events, which the chart relies on when it uses a win's position
    // as the running count. Without a WorldsController the win is filed under world 0.
    m_Wins.push_back({now, worlds != nullptr ? worlds->CurrentWorldIndex() : 0});
    WorldTimes* world = CurrentWorld();
    const game::LevelsSystem* levels = game::LevelsSystem::Instance();
    // Testing for a time below zero keeps the first completion: winning again in a finished world
    // does not move it, and a world completed before the run stays at 0.
    if (world != nullptr && world->CompletedAt < 0.0 && levels != nullptr && levels->WorldIsCompleted())
    {
        world->CompletedAt = now;
    }
}

void PlayStats::OnWorkerHired()
{
    game::Prorab* foreman = game::Prorab::Instance();
    // Takes the last entry as the new worker, so the foreman must have appended it before raising
    // the event.
    if (foreman != nullptr && !foreman->Guys().empty())
    {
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
    out << "levels passed: " << m_Wins.size() << " (started " << m_LevelsStarted << ")";
    if (!m_Wins.empty())
    {
        out << ", first won at " << std::fixed << std::setprecision(1) << m_Wins.front().Time
            << " s, last at " << m_Wins.back().Time << " s" << std::defaultfloat;
    }
    out << '\n';
    if (const game::CoinsSystem* coins = game::CoinsSystem::Instance())
    {
        out << "coins: " << coins->Coins() << " (" << game::LongExtensions::FormatNumber(coins->Coins())
            << ")\n";
    }
    if (const game::WorldsController* worlds = game::WorldsController::Instance())
    {
        out << "world: " << worlds->CurrentData().Name << " (" << worlds->CurrentWorldIndex() + 1 << " of "
            << worlds->Worlds().size() << ", " << worlds->LastOpenWorldIndex() + 1 << " open)\n";
    }
    if (game::LevelsSystem* levels = game::LevelsSystem::Instance())
    {
        out << "level: " << levels->TotalLevelNumber() << '\n';
    }
    out << "pieces delivered: " << m_PiecesDelivered << '\n';
    out << "bonuses taken: double profit " << m_Bonuses.DoubleProfit << ", double speed "
        << m_Bonuses.DoubleSpeed << ", squad " << m_Bonuses.Squad << ", VIP " << m_Bonuses.VIP << '\n';
    if (const game::WorldsController* worlds = game::WorldsController::Instance())
    {
        // Both sizes are checked because m_Worlds was sized at Start while the names come from the
        // controller as it is now.
        for (std::size_t i = 0; i < m_Worlds.size() && i < worlds->Worlds().size(); ++i)
        {
            const WorldTimes& times = m_Worlds[i];
            if (times.OpenedAt < 0.0)
            {
                continue;
            }
            out << "world " << worlds->Worlds()[i].Name << ": opened at " << std::fixed
                << std::setprecision(1) << times.OpenedAt << " s, ";
            if (times.CompletedAt >= 0.0)
            {
                // Only opened worlds get this far, so the difference is a real duration: opened at
                // 120.0 and completed at 300.0 shows 180.0 s.
                out << "completed at " << times.CompletedAt << " s (" << times.CompletedAt - times.OpenedAt
                    << " s)";
            }
            else
            {
                out << "not completed";
            }
            out << std::defaultfloat << '\n';
        }
    }
}

} // namespace app
