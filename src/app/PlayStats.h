#pragma once
// PlayStats: what a run of the game did, for the headless run's summary and
// the program's tests: levels started and passed, and pieces delivered to the
// truck (every worker's throws, those hired during play too), and when each
// world was first played and when its levels were all passed. Only listens.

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
    int LevelsPassed() const { return m_LevelsPassed; }
    std::int64_t PiecesDelivered() const { return m_PiecesDelivered; }
    // Pieces delivered in the level being played (or the one just passed).
    std::int64_t LevelPiecesDelivered() const { return m_LevelPieces; }
    // Game time of the first win, and of the latest (0 before any).
    double FirstPassTime() const { return m_FirstPassTime; }
    double LastPassTime() const { return m_LastPassTime; }
    // Per world, in world order: game time it was first played and when it
    // was completed (-1: not yet).
    struct WorldTimes
    {
        double OpenedAt = -1.0;
        double CompletedAt = -1.0;
    };
    const std::vector<WorldTimes>& Worlds() const { return m_Worlds; }

    // A few lines: levels, coins, world and level, pieces.
    void WriteSummary(std::ostream& out) const;

protected:
    void Start() override;

private:
    void OnLevelStarted();
    void OnLevelPassed();
    void OnWorkerHired();
    void OnWorldChanged();
    WorldTimes* CurrentWorld();
    void OnPiecesDelivered(game::Demontajnik* worker, std::int32_t count);

    int m_LevelsStarted = 0;
    int m_LevelsPassed = 0;
    std::int64_t m_PiecesDelivered = 0;
    std::int64_t m_LevelPieces = 0;
    double m_FirstPassTime = 0.0;
    double m_LastPassTime = 0.0;
    std::vector<WorldTimes> m_Worlds;
};

} // namespace app
