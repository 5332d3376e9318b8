#pragma once
// PlayStats: what a run of the game did, for the headless run's summary and
// the program's tests: levels started and passed (each win with its time and
// world), pieces delivered to the truck (every worker's throws, those hired
// during play too), the bonuses the game granted (from the panels' and the
// VIP's own events, whoever tapped), and when each world was opened and when
// its levels were all passed. Only listens, and watches the count of open
// worlds once a frame, and
// when the balance first rose.

#include "engine/object/Component.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace game
{
class Demontajnik;
}

namespace app
{

class PlayStats : public engine::Component
{
public:
    int LevelsStarted() const { return m_LevelsStarted; }
    int LevelsPassed() const { return static_cast<int>(m_Wins.size()); }
    std::int64_t PiecesDelivered() const { return m_PiecesDelivered; }
    // Pieces delivered in the level being played (or the one just passed).
    std::int64_t LevelPiecesDelivered() const { return m_LevelPieces; }
    // Game time of the first rise of the balance (-1: none yet).
    double FirstCoinAt() const { return m_FirstCoinAt; }
    // Per world, in world order: game time it was opened and when it was
    // completed (-1: not yet; 0 for what was done before the run began).
    struct WorldTimes
    {
        double OpenedAt = -1.0;
        double CompletedAt = -1.0;
    };
    const std::vector<WorldTimes>& Worlds() const { return m_Worlds; }

    // Every level won, in order: game time and the world it was won in.
    struct Win
    {
        double Time = 0.0;
        int World = 0;
    };
    const std::vector<Win>& Wins() const { return m_Wins; }

    // Bonuses granted: a panel's bonus started by a tap, a VIP bag claimed.
    struct BonusCounts
    {
        int DoubleProfit = 0;
        int DoubleSpeed = 0;
        int Squad = 0;
        int VIP = 0;
    };
    const BonusCounts& BonusesTaken() const { return m_Bonuses; }

    // A few lines: levels, coins, world and level, pieces.
    void WriteSummary(std::ostream& out) const;

protected:
    void Start() override;
    void Update() override;

private:
    void NoteOpenWorlds(double time);
    void OnDoubleProfit(bool active);
    void OnDoubleSpeed(bool active);
    void OnSquad(bool active);
    void OnVipClaimed();
    void OnLevelStarted();
    void OnLevelPassed();
    void OnWorkerHired();
    WorldTimes* CurrentWorld();
    void OnPiecesDelivered(game::Demontajnik* worker, std::int32_t count);
    void OnCoinsChanged(std::uint64_t count);

    int m_LevelsStarted = 0;
    std::int64_t m_PiecesDelivered = 0;
    std::int64_t m_LevelPieces = 0;
    double m_FirstCoinAt = -1.0;
    std::uint64_t m_LastCoins = 0;
    std::vector<WorldTimes> m_Worlds;
    std::vector<Win> m_Wins;
    BonusCounts m_Bonuses;
    int m_OpenWorlds = 0; // how many worlds were open at the last look
};

} // namespace app
