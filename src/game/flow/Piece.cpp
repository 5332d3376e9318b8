/*
 * Measures a building part to find the scale it is carried at, and shrinks it before it is picked
 * up. CalculateScale takes the world box of the first mesh found and stores the result in
 * ScaleInHands, which ShowScale logs; Dismantle only tweens the object's scale to zero.
 */
#include "game/flow/Piece.h"

#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "game/core/GameLog.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <charconv>
#include <string>

namespace game
{

namespace
{

// The world-space bounding box of a unit primitive centred on `object`.
glm::vec3 WorldExtents(const engine::GameObject& object)
{
    const glm::mat4 toWorld = object.GetTransform().LocalToWorld();
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner)
    {
        // Bits 0, 1 and 2 of corner choose the side on x, y and z: corner 5 is (0.5, -0.5, 0.5).
        const glm::vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                              (corner & 4) ? 0.5f : -0.5f, 1.0f);
        const glm::vec3 world(toWorld * local);
        // Rotation can make any corner the outermost one, so all eight are tested: a unit cube
        // turned 45 degrees about y measures about 1.41 along x.
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    return high - low;
}

// Shortest text that reads back as the same float ("0.4", "3").
std::string FloatText(float value)
{
    return engine::ShortestText(value);
}

} // namespace

engine::Routine Piece::Dismantle()
{
    co_await engine::Engine::Current().Tweens().Scale(GetGameObject(), glm::vec3(0.0f), DismantleDuration);
}

void Piece::CalculateScale()
{
    const engine::MeshRenderer* mesh = GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    if (mesh == nullptr)
    {
        LogError("Piece '" + GetGameObject().Name() +
                 "' has no mesh: its carrying scale cannot be worked out");
        return;
    }
    const glm::vec3 extents = WorldExtents(mesh->GetGameObject());
    const float largest = std::max({extents.x, extents.y, extents.z});
    // A largest extent of 2 gives 0.4 / 2 = 0.2; an extent of 0.1 would give 4 and is cut to 3.
    const float factor = std::clamp(MaxMeshSize / largest, 0.0f, MaxHandsFactor);
    const engine::Transform* parent = GetTransform().Parent();
    const float parentScale = parent != nullptr ? parent->LocalScale().x : 1.0f;
    ScaleInHands = factor * GetTransform().LocalScale().x * parentScale;
}

void Piece::ShowScale() const
{
    LogInfo("Scale: " + FloatText(ScaleInHands));
}

} // namespace game
