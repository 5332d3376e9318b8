#pragma once
// DestroyedObject: a building, the root of a template whose direct children
// are its pieces. It hands the pieces out one at a time in a fixed taking
// order, each once.
//
// - GetPiece(): the next piece, or null when none is left. The piece's object
//   is not changed.
// - DismantleTo(pieces): removes (and destroys) the pieces GetPiece would hand
//   out first until `pieces` are left; does nothing for pieces < 0 or at or
//   above the count. A resumed level uses it to look as it did when saved.
// - Sort(): authoring. Measures from the active object named "Gate", puts a
//   Piece on every direct child and orders them: the farthest from the gate
//   (horizontally) is taken last, at equal distance the lowest is taken last,
//   ties keep hierarchy order. Runs CalculateScale on every piece.
//
// Pieces(): the stored list, in taking order reversed (the next piece is the
// last entry), as prepared by Sort and read from the template file.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/flow/Piece.h"

#include <cstdint>
#include <vector>

namespace game
{

class DestroyedObject : public engine::Component
{
public:
    // The error line of Sort when no gate stands in the scene.
    static constexpr const char* NoGateMessage = "Не могу найти Truck, возможно выключен или нетна сцене";

    std::int32_t PiecesCount() const { return static_cast<std::int32_t>(m_Pieces.size()); }
    bool CanGetPiece() const { return !m_Pieces.empty(); }

    Piece* GetPiece();
    void DismantleTo(std::int32_t pieces);

    // Authoring; false (nothing changed) when no gate is found.
    bool Sort();

    const std::vector<engine::Ref<Piece>>& Pieces() const { return m_Pieces; }
    void SetPieces(std::vector<engine::Ref<Piece>> pieces) { m_Pieces = std::move(pieces); }

private:
    // Horizontal distance (y ignored) between two objects.
    static float Distanse(const engine::Transform& t1, const engine::Transform& t2);

    std::vector<engine::Ref<Piece>> m_Pieces;
};

} // namespace game
