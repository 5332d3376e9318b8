/*
 * Plays the game flow's part from plain data: pieces leave a list, dismantling is a scale tween,
 * and deliveries lower a count that ends in a delayed win. DecreaseLevelPiecesCount schedules
 * WinLevel, which raises the event LevelPassed returns.
 */
#include "game/crew/CrewStandIn.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"

namespace game
{

namespace
{
engine::Routine ScaleToZero(engine::GameObject& piece, float duration)
{
    co_await engine::Engine::Current().Tweens().Scale(piece, glm::vec3(0.0f), duration);
}
} // namespace

void CrewStandIn::SetDoubleSpeed(bool active)
{
    m_DoubleSpeed = active;
    DoubleSpeedEvent.Raise(active);
}

engine::Component* CrewStandIn::TakePiece()
{
    // A Ref whose piece is gone is dropped and the search goes on, so null means the list is
    // empty.
    while (!Pieces.empty())
    {
        StandInPiece* piece = Pieces.back().Get();
        Pieces.pop_back();
        if (piece != nullptr)
        {
            return piece;
        }
    }
    return nullptr;
}

engine::Routine CrewStandIn::Dismantle(engine::Component& piece)
{
    return ScaleToZero(piece.GetGameObject(), DismantleDuration);
}

float CrewStandIn::ScaleInHands(const engine::Component& piece)
{
    const auto* standIn = dynamic_cast<const StandInPiece*>(&piece);
    return standIn != nullptr ? standIn->ScaleInHands : 1.0f;
}

void CrewStandIn::DecreaseLevelPiecesCount(std::int32_t count)
{
    LevelPiecesCount -= count;
    // From 3, deliveries of 2, 1 and 1 leave 1, 0 and -1; the last two each schedule a win.
    if (LevelPiecesCount <= 0)
    {
        ++ZeroReached;
        engine::Engine::Current().Tweens().DelayedCall(
            WinDelay, [this] { WinLevel(); }, true);
    }
}

void CrewStandIn::WinLevel()
{
    ++WinCount;
    Passed.Raise();
}

} // namespace game
