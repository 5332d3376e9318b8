#pragma once
// WorkerAnimation: the animator controller every worker template uses, and
// the procedural poses of the box figure WorkerTemplate builds.
//
// Parameters: "Speed" (float, default 1: multiplies the walk cycle), "Jump"
// (trigger: the hop of a throw), "Fall" (trigger: the worker is done).
// States:
// - "Idle" (default, looping): standing at rest, breathing.
// - "Walk" (looping): legs and arms swing, the body bobs; the program plays it.
// - "Throw": from any state on "Jump"; arms up over the head with a small hop,
//   then back to "Idle".
// - "Fall": from any state on "Fall"; the worker drops onto its back and stays.
//
// The clips pose the animator's object (the figure's "Model"): its children in
// the order of Limb below, then anything else (body, head) that does not move
// on its own.

#include "engine/animation/AnimatorController.h"

#include <memory>

namespace game::WorkerAnimation
{

// Indices of the limb pivots among the model's children.
enum Limb : int
{
    LegLeft = 0,
    LegRight = 1,
    ArmLeft = 2,
    ArmRight = 3,
    LimbCount = 4,
};

inline constexpr float WalkCycleSeconds = 1.6f; // at "Speed" 1
inline constexpr float ThrowSeconds = 0.4f;
inline constexpr float FallSeconds = 0.6f;
inline constexpr float IdleSeconds = 2.4f; // one breath

// Built once and shared by every worker.
std::shared_ptr<const engine::AnimatorController> Controller();

} // namespace game::WorkerAnimation
