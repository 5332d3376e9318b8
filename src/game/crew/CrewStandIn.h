#pragma once
// CrewStandIn: plain-data CrewLinks for tests, benchmarks and the headless
// runner, until the level, building and bonus services are wired in. It
// behaves as those services do for the crew:
// - a building: a list of StandInPiece handed out from its end, each once;
//   dismantling scales the piece to 0 over 4 s;
// - a level count lowered by every delivery; when it reaches 0 or less, a
//   real-time delayed call 1 s later wins the level (WinCount, LevelPassed);
// - the world index, the double-speed flag (with its change event) and the
//   double-profit flag, set by the caller.

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/crew/CrewLinks.h"

#include <cstdint>
#include <vector>

namespace game
{

class StandInPiece : public engine::Component
{
public:
    float ScaleInHands = 1.0f;
};

class CrewStandIn : public CrewLinks
{
public:
    static constexpr float DismantleDuration = 4.0f;
    static constexpr float WinDelay = 1.0f;

    // Pieces in taking order reversed: the next one handed out is the last.
    std::vector<engine::Ref<StandInPiece>> Pieces;
    std::int32_t LevelPiecesCount = 0;
    std::int32_t WorldIndex = 0;
    bool DoubleProfit = false;
    int ZeroReached = 0; // deliveries that took the count to 0 or less
    int WinCount = 0;
    engine::Event<> Passed;
    engine::Event<> Changed;
    engine::Event<bool> DoubleSpeedEvent;

    // Sets the flag and raises its change event (also when unchanged).
    void SetDoubleSpeed(bool active);

    engine::Component* TakePiece() override;
    engine::Routine Dismantle(engine::Component& piece) override;
    float ScaleInHands(const engine::Component& piece) override;
    void DecreaseLevelPiecesCount(std::int32_t count) override;
    std::int32_t CurrentWorldIndex() override { return WorldIndex; }
    bool DoubleSpeedActive() override { return m_DoubleSpeed; }
    bool DoubleProfitActive() override { return DoubleProfit; }
    engine::Event<bool>* DoubleSpeedChanged() override { return &DoubleSpeedEvent; }
    engine::Event<>* LevelPassed() override { return &Passed; }
    engine::Event<>* WorldChanged() override { return &Changed; }

private:
    void WinLevel();

    bool m_DoubleSpeed = false;
};

} // namespace game
