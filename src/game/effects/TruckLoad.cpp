/*
 * Turns the share of pieces delivered into a number of visible boxes. CreateSlots builds the boxes
 * once, in the order they will fill. Update then compares the remaining pieces with the count
 * noted when the building was met and lets ShowUpTo pop the boxes now due. A change of building
 * goes through Reset, which sinks the old heap, takes the new baseline and recolours the slots.
 * The slot index ties it together: it sets position, scatter, colour and order of appearance.
 */
#include "game/effects/TruckLoad.h"

#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/LevelsSystem.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game
{

namespace
{

constexpr int MaxLayers = 3;
constexpr float LayerOverlap = 0.85f; // a layer sinks a little into the one below: a heap, not a wall
constexpr glm::vec4 RubbleColor{0.6f, 0.55f, 0.5f, 1.0f};

// A fixed scatter per slot in [-1, 1], so every heap looks the same for the
// same deliveries and the game's random source is left alone.
float Jitter(std::uint32_t slot, std::uint32_t salt)
{
    // Unsigned arithmetic wraps by definition, so the mixing is repeatable. The low 16 bits, 0 to
    // 65535, map to -1 to 1, and each salt gives the same slot another value for another use.
    std::uint32_t h = slot * 0x9E3779B1u + salt * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

} // namespace

void TruckLoad::CreateSlots(glm::vec2 bedSize, float floorY, float cube)
{
    struct Cell
    {
        glm::vec3 Position;
        float Distance;
    };
    std::vector<Cell> cells;
    for (int layer = 0; layer < MaxLayers; ++layer)
    {
        // A bed of 2 by 3 with cubes of 0.5 gives layers of 4 x 6, 3 x 5 and 2 x 4, 47 slots in
        // all. A layer with no room in either direction ends the heap.
        const int nx = static_cast<int>(bedSize.x / cube) - layer;
        const int nz = static_cast<int>(bedSize.y / cube) - layer;
        if (nx <= 0 || nz <= 0)
        {
            break;
        }
        // Marks where this layer starts, so that the sort below leaves the lower layers ahead of
        // it. Equal distances keep their grid order.
        const std::size_t first = cells.size();
        const float y = floorY + cube * (0.5f + LayerOverlap * static_cast<float>(layer));
        for (int ix = 0; ix < nx; ++ix)
        {
            for (int iz = 0; iz < nz; ++iz)
            {
                // Centres the grid on the bed: four cells lie at -1.5, -0.5, 0.5 and 1.5 cubes.
                const float x = (static_cast<float>(ix) - 0.5f * static_cast<float>(nx - 1)) * cube;
                const float z = (static_cast<float>(iz) - 0.5f * static_cast<float>(nz - 1)) * cube;
                cells.push_back({{x, y, z}, x * x + z * z});
            }
        }
        // Each layer fills from the middle, where the pieces come down, outward.
        std::stable_sort(cells.begin() + static_cast<std::ptrdiff_t>(first), cells.end(),
                         [](const Cell& a, const Cell& b) { return a.Distance < b.Distance; });
    }

    engine::GameObject& owner = GetGameObject();
    m_Slots.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const auto slot = static_cast<std::uint32_t>(i);
        engine::GameObject& box = owner.CreateChild("Load");
        const glm::vec3 shift{Jitter(slot, 1) * 0.12f * cube, Jitter(slot, 2) * 0.1f * cube,
                              Jitter(slot, 3) * 0.12f * cube};
        box.GetTransform().SetLocalPosition(cells[i].Position + shift);
        box.GetTransform().SetLocalRotation(
            glm::quat(glm::vec3(glm::radians(10.0f * Jitter(slot, 4)), glm::radians(35.0f * Jitter(slot, 5)),
                                glm::radians(10.0f * Jitter(slot, 6)))));
        // Between 0.73 and 0.97 of a cube; kept in the slot as the target scale of the pop.
        const glm::vec3 size = glm::vec3(cube) * (0.85f + 0.12f * Jitter(slot, 7));
        auto& mesh = box.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, RubbleColor);
        box.SetActive(false);
        m_Slots.push_back({box, mesh, size});
    }
}

std::int32_t TruckLoad::RemainingPieces(const LevelsSystem* levels)
{
    const LevelsSystem::WorldState* state = levels != nullptr ? levels->CurrentState() : nullptr;
    return state != nullptr ? state->CurrentLevelPiecesCount : 0;
}

void TruckLoad::Update()
{
    const LevelsSystem* levels = LevelsSystem::Instance();
    DestroyedObject* building = levels != nullptr ? levels->CurrentLevelInstance() : nullptr;
    const std::int32_t remaining = RemainingPieces(levels);
    // When the old building is gone both sides can be null and compare equal; m_HasBuilding still
    // tells that there was one, so the heap is cleared once.
    if (building != m_Building.Get() || (building == nullptr && m_HasBuilding))
    {
        Reset(building, remaining);
    }
    // Also keeps the division below from a zero baseline.
    if (building == nullptr || m_Baseline <= 0)
    {
        return;
    }
    // With 47 slots and a baseline of 200, 4 delivered pieces show no box (188 / 200), 5 show one,
    // 199 show 46 and 200 show all 47. The product is taken in 64 bits so that it cannot overflow.
    const std::int32_t delivered = std::clamp(m_Baseline - remaining, 0, m_Baseline);
    // Rounded down, so the bed is full with the last piece and not before.
    const auto count =
        static_cast<std::int32_t>(static_cast<std::int64_t>(delivered) * SlotCount() / m_Baseline);
    // The heap only grows here; boxes are taken away by Reset alone.
    if (count > m_Shown)
    {
        ShowUpTo(count);
    }
}

void TruckLoad::Reset(DestroyedObject* building, std::int32_t remaining)
{
    engine::TweenManager& tweens = engine::Engine::Current().Tweens();
    for (const Slot& slot : m_Slots)
    {
        engine::GameObject* object = slot.Object.Get();
        if (object == nullptr || !object->ActiveSelf())
        {
            continue;
        }
        // A pop may still be waiting out its delay and would scale the box up again while it
        // sinks.
        tweens.KillTweensOf(*object);
        tweens.Scale(*object, glm::vec3(0.0f), ClearDuration)
            .SetEase(engine::Ease::InBack)
            .OnComplete(
                [box = slot.Object]
                {
                    // The box is looked up again through its Ref, as it may be gone by the time
                    // the tween ends.
                    if (engine::GameObject* sunk = box.Get())
                    {
                        sunk->SetActive(false);
                    }
                });
    }
    m_Shown = 0;
    m_Building = building;
    m_HasBuilding = building != nullptr;
    m_Baseline = building != nullptr ? remaining : 0;
    if (building == nullptr)
    {
        return;
    }

    // Slot i takes the colour of the piece about i / slots of the way along
    // the taking order (the stored list runs backwards: the next piece last).
    const std::vector<engine::Ref<Piece>>& pieces = building->Pieces();
    const auto total = static_cast<std::int64_t>(pieces.size());
    for (std::size_t i = 0; i < m_Slots.size() && total > 0; ++i)
    {
        // With 200 pieces and 47 slots, slot 10 gives 10 * 200 / 47 = 42, so it takes the colour
        // of entry 199 - 42 = 157. This is read when the building is met, because GetPiece
        // shortens the list later.
        const std::int64_t taken =
            static_cast<std::int64_t>(i) * total / static_cast<std::int64_t>(m_Slots.size());
        const Piece* piece = pieces[static_cast<std::size_t>(total - 1 - taken)].Get();
        const auto* mesh =
            piece != nullptr ? piece->GetGameObject().GetComponent<engine::MeshRenderer>() : nullptr;
        if (engine::MeshRenderer* box = m_Slots[i].Mesh.Get())
        {
            box->Color = mesh != nullptr ? mesh->Color : RubbleColor;
        }
    }
}

void TruckLoad::ShowUpTo(std::int32_t count)
{
    engine::TweenManager& tweens = engine::Engine::Current().Tweens();
    // m_Shown is itself the loop counter, so each call goes on where the last one stopped. A
    // missing box is counted too and not tried again.
    for (; m_Shown < count && m_Shown < SlotCount(); ++m_Shown)
    {
        const Slot& slot = m_Slots[static_cast<std::size_t>(m_Shown)];
        engine::GameObject* object = slot.Object.Get();
        if (object == nullptr)
        {
            continue;
        }
        tweens.KillTweensOf(*object); // it may still be sinking with the last heap
        // The box is active throughout the delay, so it must start at zero scale to stay unseen
        // until it pops.
        object->GetTransform().SetLocalScale(glm::vec3(0.0f));
        object->SetActive(true);
        tweens.Scale(*object, slot.Size, PopDuration).SetDelay(LandDelay).SetEase(engine::Ease::OutBack);
    }
}

} // namespace game
