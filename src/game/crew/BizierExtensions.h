#pragma once
// BizierExtensions: an arc move of a scene object along a cubic Bezier curve,
// run as a path tween through 50 sampled points. The workers' jump to the gate,
// the pieces thrown into the truck and the VIP's bag use it.
//
// - Evaluate(t, a1, a2, b1, b2): the cubic Bezier point at t, in single precision.
// - SampleBizier(p0..p3, out): the 50 path points; the last is exactly p3.
// - DOMoveBizierVertical(target, end, time, upSide, kof, callback, pathType):
//   starts the arc tween from the target's world position to `end` and returns
//   it. The arc bulges downward with upSide, upward without; its end handle
//   lies twice as far from the end as its start handle from the start. The
//   callback (if given) is the tween's one completion action: a caller that
//   sets its own on the returned tween replaces it.

#include "engine/event/Callback.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <array>
#include <span>

namespace engine
{
class GameObject;
}

namespace game::BizierExtensions
{

// How the path tween joins the sampled points.
enum class PathType : unsigned char
{
    Linear,     // straight segments between successive points
    CatmullRom, // a Catmull-Rom curve through them
};

inline constexpr int SampleCount = 50;
// Sub-steps of each segment when a curve is drawn through the points.
inline constexpr int PathResolution = 5;

glm::vec3 Evaluate(float t, glm::vec3 a1, glm::vec3 a2, glm::vec3 b1, glm::vec3 b2);

void SampleBizier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3,
                  std::span<glm::vec3, SampleCount> out);

engine::Tween DOMoveBizierVertical(engine::GameObject& target, glm::vec3 endPosition, float time,
                                   bool upSide = true, float kof = 100.0f, engine::Action callback = {},
                                   PathType pathType = PathType::Linear);

} // namespace game::BizierExtensions
