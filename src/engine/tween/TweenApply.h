#pragma once
// What a step of each kind of tween applies to its target, and how the
// manager calls out to game code for a tween. Defined here, inline, because
// the frame's step runs it for every tween: a call per tween would cost the
// step a sixth of its time. Private to src/engine/tween.

#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenMath.h"

namespace engine
{

namespace detail
{
inline GameObject* AsGameObject(Object* target)
{
    return static_cast<GameObject*>(target);
}

// The same as Transform::SetPosition / SetRotation, without the call for a root.
inline void SetWorldPosition(Transform& transform, glm::vec3 position)
{
    if (transform.Parent() == nullptr)
    {
        transform.SetLocalPosition(position);
    }
    else
    {
        transform.SetPosition(position);
    }
}

inline void SetWorldRotation(Transform& transform, glm::quat rotation)
{
    if (transform.Parent() == nullptr)
    {
        transform.SetLocalRotation(rotation);
    }
    else
    {
        transform.SetRotation(rotation);
    }
}
} // namespace detail

// Runs game code for the tween in slot `index` (a property getter or setter, a
// per-step callback). Meanwhile the slot stays the tween's: a kill from inside
// ends the tween but frees the slot only once the call returns, and a
// Kill(complete) from inside does not apply the end value again.
template <class Call>
[[gnu::always_inline]] inline void TweenManager::CallOut(std::uint32_t index, Call call)
{
    const bool outermost = !m_Hot[index].InStep;
    m_Hot[index].InStep = true;
    call();
    if (outermost)
    {
        Hot& after = m_Hot[index]; // the call may have made tweens (and so moved the slots)
        after.InStep = false;
        if (after.FreeAfterStep)
        {
            after.FreeAfterStep = false;
            Free(index);
        }
    }
}

[[gnu::always_inline]] inline void TweenManager::Apply(std::uint32_t index, float e, bool atEnd,
                                                       Object* target)
{
    Hot& hot = m_Hot[index];
    switch (hot.Kind)
    {
    case TweenKind::Move:
        detail::SetWorldPosition(detail::AsGameObject(target)->GetTransform(),
                                 atEnd ? hot.To : glm::mix(hot.From, hot.To, e));
        break;
    case TweenKind::MoveX:
    {
        Transform& transform = detail::AsGameObject(target)->GetTransform();
        glm::vec3 position = transform.Position();
        position.x = atEnd ? hot.To.x : hot.From.x + (hot.To.x - hot.From.x) * e;
        detail::SetWorldPosition(transform, position);
        break;
    }
    case TweenKind::LocalMove:
        detail::AsGameObject(target)->GetTransform().SetLocalPosition(atEnd ? hot.To
                                                                            : glm::mix(hot.From, hot.To, e));
        break;
    case TweenKind::Path:
    {
        Transform& transform = detail::AsGameObject(target)->GetTransform();
        PathBuffer& path = m_Paths[hot.Path - 1];
        const PathPoint* points = path.Points.data();
        if (atEnd || path.Points.size() < 2)
        {
            detail::SetWorldPosition(transform, path.Points.back().Position);
            break;
        }
        const float distance = e * path.Points.back().Length;
        std::uint32_t segment = path.Segment;
        if (distance < points[segment].Length)
        {
            segment = 0; // an ease that turns back
        }
        const auto last = static_cast<std::uint32_t>(path.Points.size() - 2);
        while (segment < last && distance > points[segment + 1].Length)
        {
            ++segment;
        }
        path.Segment = segment;
        const float span = points[segment + 1].Length - points[segment].Length;
        const float local = span > 0.0f ? (distance - points[segment].Length) / span : 1.0f;
        detail::SetWorldPosition(transform,
                                 glm::mix(points[segment].Position, points[segment + 1].Position, local));
        break;
    }
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
    {
        const glm::quat value =
            atEnd ? hot.ToRotation
                  : detail::Slerp(hot.FromRotation, hot.ToRotation, hot.Angle, hot.InverseSine, e);
        Transform& transform = detail::AsGameObject(target)->GetTransform();
        if (hot.Kind == TweenKind::Rotate)
        {
            detail::SetWorldRotation(transform, value);
        }
        else
        {
            transform.SetLocalRotation(value);
        }
        break;
    }
    case TweenKind::Scale:
        detail::AsGameObject(target)->GetTransform().SetLocalScale(atEnd ? hot.To
                                                                         : glm::mix(hot.From, hot.To, e));
        break;
    case TweenKind::ShakePosition:
        detail::AsGameObject(target)->GetTransform().SetLocalPosition(
            atEnd ? hot.From : hot.From + ShakeOffset(hot, m_Cold[index], e));
        break;
    case TweenKind::ShakeRotation:
    {
        const glm::quat offset = atEnd ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                       : glm::quat(glm::radians(ShakeOffset(hot, m_Cold[index], e)));
        detail::AsGameObject(target)->GetTransform().SetLocalRotation(hot.FromRotation * offset);
        break;
    }
    case TweenKind::Property:
    {
        const glm::vec3 value = atEnd ? hot.To : glm::mix(hot.From, hot.To, e);
        const PropertySetter set = m_Cold[index].Set;
        CallOut(index, [&] { set(*target, value); });
        break;
    }
    case TweenKind::ShakeProperty:
    {
        const glm::vec3 value = atEnd ? hot.From : hot.From + ShakeOffset(hot, m_Cold[index], e);
        const PropertySetter set = m_Cold[index].Set;
        CallOut(index, [&] { set(*target, value); });
        break;
    }
    case TweenKind::Float:
    {
        // Called where it lies (its block stays in place while the call makes tweens).
        const Callback<float>& onStep = OnStepOf(index);
        if (onStep)
        {
            const float value = atEnd ? hot.To.x : hot.From.x + (hot.To.x - hot.From.x) * e;
            CallOut(index, [&] { onStep(value); });
        }
        break;
    }
    case TweenKind::Delay:
        break;
    }
}

} // namespace engine
