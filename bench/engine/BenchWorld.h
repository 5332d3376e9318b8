#pragma once
// The shared workload of the engine benchmarks: a loaded scene of plain root
// objects and a mixed set of long tweens on them (position, path, rotation,
// scale, float, round robin), plus the start and end values each tween uses,
// so the tweeny reference can run the very same motions.

#include "engine/core/Engine.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace bench
{

// One step of the benchmarks: 1 ms, so that tweeny (whole milliseconds, at
// most 65.5 s per segment) steps exactly as far.
constexpr float StepSeconds = 0.001f;
// The tweens' length: 60,000 steps. A benchmark that runs longer starts them
// afresh every RoundSteps steps (outside the timing), so that however many
// iterations the benchmark library asks for, no tween ends during a run.
constexpr float TweenSeconds = 60.0f;
constexpr long RoundSteps = 50'000;
constexpr std::size_t PathPointCount = 4; // after the start position

enum class MixedKind
{
    Position,
    Path,
    Rotation,
    Scale,
    Float,
};
constexpr std::size_t MixedKindCount = 5;

MixedKind KindOf(std::size_t tween);
glm::vec3 StartPosition(std::size_t tween);
glm::vec3 EndPosition(std::size_t tween);
std::array<glm::vec3, PathPointCount> PathPoints(std::size_t tween);
glm::quat StartRotation(std::size_t tween);
glm::quat EndRotation(std::size_t tween);
glm::vec3 EndScale(std::size_t tween);
float StartFloat(std::size_t tween);
float EndFloat(std::size_t tween);

// An engine with one loaded scene of `objects` root objects.
struct EngineWorld
{
    engine::Engine Engine;
    std::vector<engine::GameObject*> Objects;
    std::vector<float> Floats; // what the float tweens write into

    explicit EngineWorld(std::size_t objects);

    // `count` mixed tweens; tween i targets object i (floats write into Floats[i]).
    void StartMixedTweens(std::size_t count);
    // Advances the clock one step and steps the tweens, nothing else of the frame.
    void StepTweens()
    {
        Engine.GetTime().BeginFrame(StepSeconds);
        Engine.Tweens().Step();
    }
};

} // namespace bench
