/*
 * Derives the start and end values of each benchmark tween from its index alone, so worlds built
 * separately get identical motions. The EngineWorld constructor puts one object per index at its
 * start pose and sizes the float slots; StartMixedTweens then picks a kind by index and starts a
 * tween towards the matching end value, relying on both having been set up.
 */
#include "BenchWorld.h"

#include <cmath>
#include <string>

namespace bench
{

namespace
{
float Wave(std::size_t i, float scale)
{
    return std::sin(static_cast<float>(i) * scale) * 10.0f;
}
} // namespace

MixedKind KindOf(std::size_t tween)
{
    // Index 7 gives 7 % 5 = 2, Rotation; the cast is valid only while MixedKindCount equals the
    // number of enumerators.
    return static_cast<MixedKind>(tween % MixedKindCount);
}

glm::vec3 StartPosition(std::size_t tween)
{
    return glm::vec3(Wave(tween, 0.1f), Wave(tween, 0.3f), 0.0f);
}

glm::vec3 EndPosition(std::size_t tween)
{
    return StartPosition(tween) + glm::vec3(5.0f, -3.0f, Wave(tween, 0.7f));
}

std::array<glm::vec3, PathPointCount> PathPoints(std::size_t tween)
{
    const glm::vec3 start = StartPosition(tween);
    return {start + glm::vec3(4, 0, 0), start + glm::vec3(4, 3, 0), start + glm::vec3(0, 3, 1),
            start + glm::vec3(-2, 1, 2)};
}

glm::quat StartRotation(std::size_t tween)
{
    return glm::angleAxis(static_cast<float>(tween % 7) * 0.3f, glm::vec3(0, 1, 0));
}

glm::quat EndRotation(std::size_t tween)
{
    // The axis is normalised because angleAxis expects unit length. Rotation tweens have index % 5
    // == 2, so in the mixed set the angle is 1.8 radians.
    return glm::angleAxis(1.0f + static_cast<float>(tween % 5) * 0.4f, glm::normalize(glm::vec3(1, 1, 0)));
}

glm::vec3 EndScale(std::size_t tween)
{
    return glm::vec3(1.0f + static_cast<float>(tween % 3));
}

float StartFloat(std::size_t tween)
{
    return static_cast<float>(tween % 11);
}

float EndFloat(std::size_t tween)
{
    return 100.0f - static_cast<float>(tween % 13);
}

EngineWorld::EngineWorld(std::size_t objects)
{
    engine::Scene& scene = Engine.Scenes().CreateScene("Bench");
    Objects.reserve(objects);
    for (std::size_t i = 0; i < objects; ++i)
    {
        engine::GameObject& object = scene.CreateGameObject("object");
        object.GetTransform().SetLocalPosition(StartPosition(i));
        object.GetTransform().SetLocalRotation(StartRotation(i));
        Objects.push_back(&object);
    }
    // Sized once, before tweens start: their callbacks hold pointers to elements, which a
    // reallocation would leave dangling.
    Floats.resize(objects);
    Engine.Scenes().FinishBuilding(scene);
}

void EngineWorld::StartMixedTweens(std::size_t count)
{
    engine::TweenManager& tweens = Engine.Tweens();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Unchecked index, so count must not exceed the number of objects the world was built
        // with.
        engine::GameObject& object = *Objects[i];
        switch (KindOf(i))
        {
        case MixedKind::Position:
            tweens.Move(object, EndPosition(i), TweenSeconds);
            break;
        case MixedKind::Path:
        {
            const auto points = PathPoints(i);
            tweens.Path(object, points, TweenSeconds);
            break;
        }
        case MixedKind::Rotation:
            tweens.Rotate(object, EndRotation(i), TweenSeconds);
            break;
        case MixedKind::Scale:
            tweens.Scale(object, EndScale(i), TweenSeconds);
            break;
        case MixedKind::Float:
            tweens.Float(StartFloat(i), EndFloat(i), TweenSeconds,
                         engine::Callback<float>([slot = &Floats[i]](float value) { *slot = value; }));
            break;
        }
    }
}

} // namespace bench
