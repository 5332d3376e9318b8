// What each kind of tween does: how it is made and the start value it reads
// on its first step (what a step applies is in TweenApply.h).

#include "engine/tween/TweenManager.h"

#include "engine/core/Random.h"
#include "engine/tween/TweenApply.h"

#include <algorithm>
#include <cmath>

namespace engine
{

// Sets up a tween of each kind and captures the value it starts from. The factory functions take a
// slot from Create and store the end value, strength or callbacks there; Create can grow the slot
// arrays, so a slot is looked up by index only after it returns. Begin fills in the start later,
// just before the first value is applied, whether Step or a completing Kill gets there first.
// Shakes use the same fields differently: the centre goes in the From side and the strength in To,
// from which ShakeOffset works out a displacement.
Tween TweenManager::Move(GameObject& target, glm::vec3 to, float duration)
{
    Tween tween = Create(TweenKind::Move, &target, duration);
    m_Hot[tween.Id().Index].To = to;
    return tween;
}

Tween TweenManager::MoveX(GameObject& target, float x, float duration)
{
    Tween tween = Create(TweenKind::MoveX, &target, duration);
    // Only x carries a destination; y and z are filler, although Begin reads the whole position
    // into From.
    m_Hot[tween.Id().Index].To = glm::vec3(x, 0.0f, 0.0f);
    return tween;
}

Tween TweenManager::LocalMove(GameObject& target, glm::vec3 to, float duration)
{
    Tween tween = Create(TweenKind::LocalMove, &target, duration);
    m_Hot[tween.Id().Index].To = to;
    return tween;
}

Tween TweenManager::Path(GameObject& target, std::span<const glm::vec3> points, float duration)
{
    Tween tween = Create(TweenKind::Path, &target, duration);
    // The number is 1-based because 0 in Hot::Path means no buffer, hence the path - 1 below.
    // Finish hands the buffer back through ReleasePath.
    const std::uint32_t path = AcquirePath();
    m_Hot[tween.Id().Index].Path = path;
    PathBuffer& buffer = m_Paths[path - 1];
    // The start position is filled in when the tween starts.
    buffer.Points.resize(points.size() + 1);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        buffer.Points[i + 1].Position = points[i];
    }
    buffer.Segment = 0;
    return tween;
}

Tween TweenManager::Rotate(GameObject& target, glm::quat to, float duration)
{
    Tween tween = Create(TweenKind::Rotate, &target, duration);
    m_Hot[tween.Id().Index].ToRotation = to;
    return tween;
}

Tween TweenManager::LocalRotate(GameObject& target, glm::quat to, float duration)
{
    Tween tween = Create(TweenKind::LocalRotate, &target, duration);
    m_Hot[tween.Id().Index].ToRotation = to;
    return tween;
}

Tween TweenManager::Scale(GameObject& target, glm::vec3 to, float duration)
{
    Tween tween = Create(TweenKind::Scale, &target, duration);
    m_Hot[tween.Id().Index].To = to;
    return tween;
}

// To holds the strength per axis, so an axis with strength 0 stays still.
Tween TweenManager::CreateShake(TweenKind kind, Object& target, float duration, glm::vec3 strength,
                                int vibrato, bool fadeOut)
{
    Tween tween = Create(kind, &target, duration);
    Hot& hot = m_Hot[tween.Id().Index];
    Cold& cold = m_Cold[tween.Id().Index];
    hot.To = strength;
    // Replaces the default ease set by Create, so the shake runs through its points at an even
    // pace unless SetEase changes it.
    hot.EaseType = Ease::Linear;
    cold.Vibrato = std::max(vibrato, 1);
    cold.FadeOut = fadeOut;
    // Drawn once and kept, so each step asks for its points with the same seed, and a restarted
    // loop does too.
    cold.Seed = static_cast<std::uint32_t>(m_Random.Range(0, 0x7FFFFFFF));
    return tween;
}

Tween TweenManager::ShakePosition(GameObject& target, float duration, glm::vec3 strength, int vibrato,
                                  bool fadeOut)
{
    return CreateShake(TweenKind::ShakePosition, target, duration, strength, vibrato, fadeOut);
}

Tween TweenManager::ShakeRotation(GameObject& target, float duration, glm::vec3 strength, int vibrato,
                                  bool fadeOut)
{
    return CreateShake(TweenKind::ShakeRotation, target, duration, strength, vibrato, fadeOut);
}

Tween TweenManager::Property(Object& target, PropertyGetter get, PropertySetter set, glm::vec3 to,
                             float duration)
{
    Tween tween = Create(TweenKind::Property, &target, duration);
    Cold& cold = m_Cold[tween.Id().Index];
    cold.Get = get;
    cold.Set = set;
    m_Hot[tween.Id().Index].To = to;
    return tween;
}

Tween TweenManager::ShakeProperty(Object& target, PropertyGetter get, PropertySetter set, float duration,
                                  glm::vec3 strength, int vibrato, bool fadeOut)
{
    Tween tween = CreateShake(TweenKind::ShakeProperty, target, duration, strength, vibrato, fadeOut);
    Cold& cold = m_Cold[tween.Id().Index];
    cold.Get = get;
    cold.Set = set;
    return tween;
}

Tween TweenManager::Float(float from, float to, float duration, Callback<float> onStep, Object* target)
{
    Tween tween = Create(TweenKind::Float, target, duration);
    Hot& hot = m_Hot[tween.Id().Index];
    // Both ends are known here, so Begin reads nothing for this kind.
    hot.From = glm::vec3(from, 0.0f, 0.0f);
    hot.To = glm::vec3(to, 0.0f, 0.0f);
    OnStepOf(tween.Id().Index) = std::move(onStep);
    return tween;
}

// The wait is the tween's duration, not its Delay, so a SetDelay of 1 on a 2 second call fires it
// after 3. The action is stored as the completion: a plain kill or a destroyed target drops it,
// while a completing kill runs it early.
Tween TweenManager::DelayedCall(float delay, Action action, bool realTime, Object* target)
{
    Tween tween = Create(TweenKind::Delay, target, delay);
    Hot& hot = m_Hot[tween.Id().Index];
    hot.EaseType = Ease::Linear;
    hot.RealTime = realTime;
    m_Cold[tween.Id().Index].OnComplete = std::move(action);
    return tween;
}

bool TweenManager::Begin(TweenId id, Object* target)
{
    const std::uint32_t index = id.Index;
    Hot& hot = m_Hot[index];
    // Set before the getter can run, since `hot` must not be used after that call. Later loops
    // reuse the start value read here.
    hot.Started = true;
    switch (hot.Kind)
    {
    case TweenKind::Move:
    case TweenKind::MoveX:
        hot.From = detail::AsGameObject(target)->GetTransform().Position();
        break;
    case TweenKind::LocalMove:
        hot.From = detail::AsGameObject(target)->GetTransform().LocalPosition();
        break;
    case TweenKind::Path:
    {
        PathBuffer& path = m_Paths[hot.Path - 1];
        path.Points[0].Position = detail::AsGameObject(target)->GetTransform().Position();
        float total = 0.0f;
        path.Points[0].Length = 0.0f;
        for (std::size_t i = 1; i < path.Points.size(); ++i)
        {
            // Running distance from the start: points at x = 0, 3 and 7 get lengths 0, 3 and 7.
            total += glm::length(path.Points[i].Position - path.Points[i - 1].Position);
            path.Points[i].Length = total;
        }
        path.Segment = 0;
        break;
    }
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
    {
        Transform& transform = detail::AsGameObject(target)->GetTransform();
        hot.FromRotation = hot.Kind == TweenKind::Rotate ? transform.Rotation() : transform.LocalRotation();
        // A quaternion and its negation are the same rotation, so flipping the sign changes the
        // path taken but not the end.
        if (glm::dot(hot.FromRotation, hot.ToRotation) < 0.0f)
        {
            hot.ToRotation = -hot.ToRotation; // the shortest way round
        }
        hot.Angle = detail::AngleBetween(hot.FromRotation, hot.ToRotation);
        // Angle 0 would divide by zero, so 0 is stored instead. A yoyo swaps the two rotations
        // without recomputing these values, as the angle between them stays the same.
        hot.InverseSine = hot.Angle == 0.0f ? 0.0f : 1.0f / std::sin(hot.Angle);
        break;
    }
    case TweenKind::Scale:
        hot.From = detail::AsGameObject(target)->GetTransform().LocalScale();
        break;
    case TweenKind::ShakePosition:
        hot.From = detail::AsGameObject(target)->GetTransform().LocalPosition();
        break;
    case TweenKind::ShakeRotation:
        hot.FromRotation = detail::AsGameObject(target)->GetTransform().LocalRotation();
        break;
    case TweenKind::Property:
    case TweenKind::ShakeProperty:
    {
        // The getter may make tweens (so `hot` may move) or end this one.
        glm::vec3 from{0.0f};
        // Copied out first, because the getter may create tweens and so move m_Cold.
        const PropertyGetter get = m_Cold[index].Get;
        CallOut(index, [&] { from = get(*target); });
        // Looked up by id, not index: the generation check tells this tween from one that has
        // since reused its slot.
        Hot* after = Find(id);
        if (after == nullptr)
        {
            return false;
        }
        after->From = from;
        break;
    }
    case TweenKind::Float:
    case TweenKind::Delay:
        break;
    }
    return true;
}

// Joins evenly spaced random points with straight lines. With vibrato 10 over 0.5 seconds there
// are 5 steps; t = 0.5 gives position 2.5, halfway between points 2 and 3, whose fades are 0.6 and
// 0.4.
glm::vec3 TweenManager::ShakeOffset(const Hot& hot, const Cold& cold, float t) const
{
    // Capped, so that very long (or endless) shakes keep the point index in range.
    constexpr float MaxSteps = 1e6f;
    const float steps =
        std::clamp(std::round(static_cast<float>(cold.Vibrato) * hot.Duration), 1.0f, MaxSteps);
    const float position = std::clamp(t, 0.0f, 1.0f) * steps; // eases that overshoot stay on the path
    const auto k = static_cast<std::uint32_t>(position);
    const float frac = position - static_cast<float>(k);
    auto point = [&](std::uint32_t i)
    {
        // At t = 1, k equals steps, so both k and k + 1 land here and the offset is exactly zero,
        // even without fading.
        if (static_cast<float>(i) >= steps)
        {
            return glm::vec3(0.0f); // the shake ends where it started
        }
        const float fade = cold.FadeOut ? 1.0f - static_cast<float>(i) / steps : 1.0f;
        return detail::ShakeDirection(cold.Seed, i) * hot.To * fade;
    };
    return glm::mix(point(k), point(k + 1), frac);
}

} // namespace engine
