/*
 * Keeps a building's pieces as a stack whose last entry is the next to be taken. Sort builds the
 * stack by distance from the gate; GetPiece pops it, and DismantleTo pops through GetPiece, so
 * both follow the same order.
 */
#include "game/flow/DestroyedObject.h"

#include "engine/core/Engine.h"
#include "game/core/GameLog.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game
{

Piece* DestroyedObject::GetPiece()
{
    if (m_Pieces.empty())
    {
        return nullptr;
    }
    Piece* piece = m_Pieces.back().Get();
    m_Pieces.pop_back();
    return piece;
}

void DestroyedObject::DismantleTo(std::int32_t pieces)
{
    const std::int32_t count = PiecesCount();
    // With 10 pieces, DismantleTo(4) removes 6; asking for 10 gives 0 and asking for -1 gives 11,
    // and both leave the building alone.
    const std::int32_t n = count - pieces;
    if (n < 1 || n > count)
    {
        return;
    }
    for (std::int32_t i = 0; i < n; ++i)
    {
        // An entry whose piece no longer exists yields null, but it has been popped and counts
        // towards n.
        if (Piece* piece = GetPiece())
        {
            engine::Destroy(piece->GetGameObject());
        }
    }
}

float DestroyedObject::Distanse(const engine::Transform& t1, const engine::Transform& t2)
{
    glm::vec3 d = t1.Position() - t2.Position();
    d.y = 0.0f;
    return glm::length(d);
}

bool DestroyedObject::Sort()
{
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* gate = engine.Scenes().FindObject("Gate");
    if (gate == nullptr)
    {
        LogError(NoGateMessage);
        return false;
    }

    engine::GameObject& building = GetGameObject();
    std::vector<Piece*> old;
    building.GetComponentsInChildren(old, false);
    for (Piece* piece : old)
    {
        // Removed at once, so that the search further down finds only the pieces added next.
        engine.DestroyImmediate(*piece);
    }
    const engine::Transform& root = building.GetTransform();
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
    {
        root.GetChild(i).GetGameObject().AddComponent<Piece>();
    }

    std::vector<Piece*> pieces;
    building.GetComponentsInChildren(pieces, false);
    const engine::Transform& start = gate->GetTransform();
    struct Keyed
    {
        Piece* Item;
        float Distance;
        float Height;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(pieces.size());
    for (Piece* piece : pieces)
    {
        keyed.push_back({piece, Distanse(piece->GetTransform(), start), piece->GetTransform().Position().y});
    }
    // The list runs opposite to the taking order. Pieces at distance and height (5, 3), (2, 0) and
    // (5, 1) are stored as (5, 1), (5, 3), (2, 0), so the near one is taken first and the low far
    // one last.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b)
                     {
                         if (a.Distance != b.Distance)
                         {
                             return a.Distance > b.Distance;
                         }
                         return a.Height < b.Height;
                     });

    m_Pieces.clear();
    for (const Keyed& entry : keyed)
    {
        m_Pieces.emplace_back(entry.Item);
    }
    for (const Keyed& entry : keyed)
    {
        entry.Item->CalculateScale();
    }
    return true;
}

} // namespace game
