/*
 * Turns an arc into a list of points and hands it to the engine's path tween. DOMoveBizierVertical
 * places the two handles, samples the cubic curve into a stack array and, for CatmullRom, refines
 * those samples before starting the tween. No state is kept between calls.
 */
#include "game/crew/BizierExtensions.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"

namespace game::BizierExtensions
{

glm::vec3 Evaluate(float t, glm::vec3 a1, glm::vec3 a2, glm::vec3 b1, glm::vec3 b2)
{
    const float u = 1.0f - t;
    // The weights add up to 1 for any t; a2 and b1 only pull the curve, which meets a1 at t = 0
    // and b2 at t = 1.
    return u * u * u * a1 + 3.0f * t * u * u * a2 + 3.0f * t * t * u * b1 + t * t * t * b2;
}

void SampleBizier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3,
                  std::span<glm::vec3, SampleCount> out)
{
    constexpr float Last = static_cast<float>(SampleCount - 1);
    for (int k = 0; k < SampleCount - 1; ++k)
    {
        out[k] = Evaluate(static_cast<float>(k) / Last, p0, p1, p2, p3);
    }
    // The end itself, not the curve's value at 1, so the mover lands exactly there.
    out[SampleCount - 1] = p3;
}

namespace
{

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the slopes there.
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// 49 segments of 5 steps plus the closing point: 246.
constexpr int CurvePointCount = (SampleCount - 1) * PathResolution + 1;

// The curve through the points as straight pieces, PathResolution per segment;
// the first and last points stand in for their missing neighbours.
void ToCatmullRom(std::span<const glm::vec3, SampleCount> points, std::span<glm::vec3, CurvePointCount> out)
{
    int n = 0;
    for (int i = 0; i < SampleCount - 1; ++i)
    {
        const glm::vec3 before = points[i > 0 ? i - 1 : 0];
        const glm::vec3 after = points[i + 2 < SampleCount ? i + 2 : SampleCount - 1];
        for (int s = 0; s < PathResolution; ++s)
        {
            const float t = static_cast<float>(s) / static_cast<float>(PathResolution);
            out[n++] = CatmullRom(before, points[i], points[i + 1], after, t);
        }
    }
    // Each segment stops at t = 4/5, so joints are not doubled; n is 245 here, the last slot.
    out[n] = points[SampleCount - 1];
}

} // namespace

engine::Tween DOMoveBizierVertical(engine::GameObject& target, glm::vec3 endPosition, float time, bool upSide,
                                   float kof, engine::Action callback, PathType pathType)
{
    const glm::vec3 direction = upSide ? glm::vec3(0.0f, -1.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 p0 = target.GetTransform().Position();
    const glm::vec3 p1 = p0 + direction * kof;
    // With kof 100 and upSide, the handles lie 100 below the start and 200 below the end, so the
    // curve at t = 0.5 is 112.5 below the midpoint of the two ends.
    const glm::vec3 p2 = endPosition + direction * kof * 2.0f;

    // The tween copies the points into its own pooled buffer: these stay on the stack.
    std::array<glm::vec3, SampleCount> points;
    SampleBizier(p0, p1, p2, endPosition, points);

    engine::TweenManager& tweens = engine::Engine::Current().Tweens();
    engine::Tween tween;
    if (pathType == PathType::CatmullRom)
    {
        std::array<glm::vec3, CurvePointCount> curve;
        ToCatmullRom(points, curve);
        tween = tweens.Path(target, curve, time);
    }
    else
    {
        tween = tweens.Path(target, points, time);
    }
    if (callback)
    {
        tween.OnComplete(callback);
    }
    return tween;
}

} // namespace game::BizierExtensions
