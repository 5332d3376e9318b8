#include "engine/tween/TweenManager.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine
{

namespace
{
std::uint32_t Hash(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// A repeatable pseudo-random direction for shake step k.
glm::vec3 ShakeDirection(std::uint32_t seed, std::uint32_t k)
{
    auto unit = [](std::uint32_t h) { return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f; };
    const std::uint32_t h = Hash(seed ^ (k * 0x9E3779B9u));
    return glm::vec3(unit(h), unit(Hash(h + 1)), unit(Hash(h + 2)));
}

GameObject* AsGameObject(Object* target)
{
    return static_cast<GameObject*>(target);
}

// The same as Transform::SetPosition / SetRotation, without the call for a root.
void SetWorldPosition(Transform& transform, glm::vec3 position)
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

void SetWorldRotation(Transform& transform, glm::quat rotation)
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

// Evaluate with the default ease and linear inline (the same formulas).
float EaseAt(Ease ease, float t)
{
    if (ease == Ease::OutQuad)
    {
        return -t * (t - 2.0f);
    }
    if (ease == Ease::Linear)
    {
        return t;
    }
    return Evaluate(ease, t);
}

// sin(x): its Taylor polynomial to x^11 on [-pi/2, pi/2], where it is exact to
// float rounding (error below 6e-8); the library's elsewhere.
float Sine(float x)
{
    if (std::abs(x) > glm::half_pi<float>())
    {
        return std::sin(x);
    }
    const float x2 = x * x;
    return x * (1.0f +
                x2 * (-1.0f / 6.0f +
                      x2 * (1.0f / 120.0f +
                            x2 * (-1.0f / 5040.0f + x2 * (1.0f / 362880.0f + x2 * (-1.0f / 39916800.0f))))));
}

// Spherical blend from a to b (a dot b >= 0) by e, given their angle and the
// inverse of its sine (read once at the start). Unit length as it is; where
// the two are too close for the angle to be exact, a normalised linear blend
// (as glm::slerp decides).
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float angle, float inverseSine, float e)
{
    if (angle == 0.0f)
    {
        return glm::normalize(glm::quat(glm::mix(a.w, b.w, e), glm::mix(a.x, b.x, e), glm::mix(a.y, b.y, e),
                                        glm::mix(a.z, b.z, e)));
    }
    return (Sine((1.0f - e) * angle) * inverseSine) * a + (Sine(e * angle) * inverseSine) * b;
}

// The angle between two rotations for Slerp; 0 where they are so close that
// a linear blend is exact enough.
float AngleBetween(const glm::quat& a, const glm::quat& b)
{
    const float cosine = glm::dot(a, b);
    return cosine > 1.0f - glm::epsilon<float>() ? 0.0f : std::acos(cosine);
}
} // namespace

// ---- Tween handle -------------------------------------------------------------

Tween& Tween::SetEase(Ease ease)
{
    if (m_Manager != nullptr)
    {
        m_Manager->SetEase(m_Id, ease);
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime)
{
    if (m_Manager != nullptr)
    {
        m_Manager->SetRealTime(m_Id, realTime);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (m_Manager != nullptr)
    {
        m_Manager->SetDelay(m_Id, seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (m_Manager != nullptr)
    {
        m_Manager->SetLoops(m_Id, loops, type);
    }
    return *this;
}

Tween& Tween::OnComplete(Action action)
{
    if (m_Manager != nullptr)
    {
        m_Manager->SetOnComplete(m_Id, std::move(action));
    }
    return *this;
}

void Tween::Kill(bool complete)
{
    if (m_Manager != nullptr)
    {
        m_Manager->Kill(m_Id, complete);
    }
}

bool Tween::IsActive() const
{
    return m_Manager != nullptr && m_Manager->IsActive(m_Id);
}

// ---- Manager ------------------------------------------------------------------

TweenManager::TweenManager(const Time& time, Random& random) : m_Time(time), m_Random(random)
{
    m_Hot.emplace_back(); // the null handle
    m_Cold.emplace_back();
    m_OnStepBlocks.push_back(std::make_unique<Callback<float>[]>(OnStepBlockSize));
    assert(detail::ObjectTweens == nullptr && "one tween manager at a time: objects head lists of one");
    detail::ObjectTweens = this;
}

TweenManager::~TweenManager()
{
    KillAll(); // no object is left heading a list of this manager's
    detail::ObjectTweens = nullptr;
}

TweenManager::Hot* TweenManager::Find(TweenId id)
{
    if (id.Index == 0 || id.Index >= m_Hot.size())
    {
        return nullptr;
    }
    Hot& hot = m_Hot[id.Index];
    return hot.Active && hot.Generation == id.Generation ? &hot : nullptr;
}

const TweenManager::Hot* TweenManager::Find(TweenId id) const
{
    return const_cast<TweenManager*>(this)->Find(id);
}

bool TweenManager::IsActive(TweenId id) const
{
    return Find(id) != nullptr;
}

Tween TweenManager::Create(TweenKind kind, Object* target, float duration)
{
    std::uint32_t index;
    if (m_FreeHead != 0)
    {
        index = m_FreeHead;
        m_FreeHead = m_Cold[index].NextFree;
    }
    else
    {
        index = static_cast<std::uint32_t>(m_Hot.size());
        m_Hot.emplace_back();
        m_Cold.emplace_back();
        if (index % OnStepBlockSize == 0)
        {
            m_OnStepBlocks.push_back(std::make_unique<Callback<float>[]>(OnStepBlockSize));
        }
    }
    Hot& hot = m_Hot[index];
    hot.Kind = kind;
    hot.Elapsed = 0;
    hot.Duration = duration > 0.0f ? duration : 0.0f; // NaN too: like 0, it ends on its first step
    hot.InverseDuration = hot.Duration > 0.0f ? 1.0f / hot.Duration : 0.0f;
    hot.Delay = 0;
    hot.EaseType = DefaultEase;
    hot.Active = true;
    hot.RealTime = false;
    hot.Started = false;
    hot.Loops = 0;
    hot.Loop = LoopType::Restart;
    hot.CreatedFrame = m_Time.FrameCount();
    hot.Angle = 0;
    hot.InverseSine = 0;
    hot.HasTarget = target != nullptr;
    hot.Target = target != nullptr ? target->Id() : ObjectId{};
    m_Cold[index].NextFree = 0;
    if (target != nullptr)
    {
        LinkTarget(index, *target);
    }
    m_Active.push_back(TweenId{index, hot.Generation});
    ++m_ActiveCount;
    return Tween(this, TweenId{index, hot.Generation});
}

void TweenManager::LinkTarget(std::uint32_t index, Object& target)
{
    Cold& cold = m_Cold[index];
    cold.ListOwner = &target;
    cold.PrevOfTarget = 0;
    cold.NextOfTarget = target.m_TweenHead;
    if (target.m_TweenHead != 0)
    {
        m_Cold[target.m_TweenHead].PrevOfTarget = index;
    }
    target.m_TweenHead = index;
}

void TweenManager::UnlinkTarget(std::uint32_t index)
{
    Hot& hot = m_Hot[index];
    if (!hot.HasTarget)
    {
        return;
    }
    Cold& cold = m_Cold[index];
    if (cold.PrevOfTarget != 0)
    {
        m_Cold[cold.PrevOfTarget].NextOfTarget = cold.NextOfTarget;
    }
    else
    {
        cold.ListOwner->m_TweenHead = cold.NextOfTarget;
    }
    if (cold.NextOfTarget != 0)
    {
        m_Cold[cold.NextOfTarget].PrevOfTarget = cold.PrevOfTarget;
    }
    cold.PrevOfTarget = cold.NextOfTarget = 0;
    cold.ListOwner = nullptr;
    hot.HasTarget = false;
}

std::uint32_t TweenManager::AcquirePath()
{
    if (m_FreePath != 0)
    {
        const std::uint32_t path = m_FreePath;
        m_FreePath = m_Paths[path - 1].NextFree;
        return path;
    }
    m_Paths.emplace_back();
    return static_cast<std::uint32_t>(m_Paths.size());
}

void TweenManager::ReleasePath(std::uint32_t path)
{
    PathBuffer& buffer = m_Paths[path - 1];
    buffer.Points.clear();
    buffer.NextFree = m_FreePath;
    m_FreePath = path;
}

Tween TweenManager::Move(GameObject& target, glm::vec3 to, float duration)
{
    Tween tween = Create(TweenKind::Move, &target, duration);
    m_Hot[tween.Id().Index].To = to;
    return tween;
}

Tween TweenManager::MoveX(GameObject& target, float x, float duration)
{
    Tween tween = Create(TweenKind::MoveX, &target, duration);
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

Tween TweenManager::ShakePosition(GameObject& target, float duration, glm::vec3 strength, int vibrato,
                                  bool fadeOut)
{
    Tween tween = Create(TweenKind::ShakePosition, &target, duration);
    Hot& hot = m_Hot[tween.Id().Index];
    Cold& cold = m_Cold[tween.Id().Index];
    hot.To = strength;
    hot.EaseType = Ease::Linear;
    cold.Vibrato = std::max(vibrato, 1);
    cold.FadeOut = fadeOut;
    cold.Seed = static_cast<std::uint32_t>(m_Random.Range(0, 0x7FFFFFFF));
    return tween;
}

Tween TweenManager::ShakeRotation(GameObject& target, float duration, glm::vec3 strength, int vibrato,
                                  bool fadeOut)
{
    Tween tween = ShakePosition(target, duration, strength, vibrato, fadeOut);
    m_Hot[tween.Id().Index].Kind = TweenKind::ShakeRotation;
    return tween;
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
    Tween tween = Create(TweenKind::ShakeProperty, &target, duration);
    Hot& hot = m_Hot[tween.Id().Index];
    Cold& cold = m_Cold[tween.Id().Index];
    cold.Get = get;
    cold.Set = set;
    hot.To = strength;
    hot.EaseType = Ease::Linear;
    cold.Vibrato = std::max(vibrato, 1);
    cold.FadeOut = fadeOut;
    cold.Seed = static_cast<std::uint32_t>(m_Random.Range(0, 0x7FFFFFFF));
    return tween;
}

Tween TweenManager::Float(float from, float to, float duration, Callback<float> onStep, Object* target)
{
    Tween tween = Create(TweenKind::Float, target, duration);
    Hot& hot = m_Hot[tween.Id().Index];
    hot.From = glm::vec3(from, 0.0f, 0.0f);
    hot.To = glm::vec3(to, 0.0f, 0.0f);
    OnStepOf(tween.Id().Index) = std::move(onStep);
    return tween;
}

Tween TweenManager::DelayedCall(float delay, Action action, bool realTime, Object* target)
{
    Tween tween = Create(TweenKind::Delay, target, delay);
    Hot& hot = m_Hot[tween.Id().Index];
    hot.EaseType = Ease::Linear;
    hot.RealTime = realTime;
    m_Cold[tween.Id().Index].OnComplete = std::move(action);
    return tween;
}

void TweenManager::SetEase(TweenId id, Ease ease)
{
    if (Hot* hot = Find(id))
    {
        hot->EaseType = ease;
    }
}

void TweenManager::SetRealTime(TweenId id, bool realTime)
{
    if (Hot* hot = Find(id))
    {
        hot->RealTime = realTime;
    }
}

void TweenManager::SetDelay(TweenId id, float seconds)
{
    if (Hot* hot = Find(id))
    {
        hot->Delay = seconds > 0.0f ? seconds : 0.0f;
    }
}

void TweenManager::SetLoops(TweenId id, int loops, LoopType type)
{
    if (Hot* hot = Find(id))
    {
        hot->Loops = loops < 0 ? -1 : std::max(loops - 1, 0);
        hot->Loop = type;
    }
}

void TweenManager::SetOnComplete(TweenId id, Action action)
{
    if (Find(id) != nullptr)
    {
        m_Cold[id.Index].OnComplete = std::move(action);
    }
}

void TweenManager::Kill(TweenId id, bool complete)
{
    Hot* hot = Find(id);
    if (hot == nullptr)
    {
        return;
    }
    if (!complete)
    {
        Finish(id.Index, false);
        return;
    }
    // From inside its own getter, setter or per-step callback the end value is
    // not applied again (that would call the same code again, without end).
    if (!hot->InStep)
    {
        Object* target = hot->HasTarget ? Object::Resolve(hot->Target) : nullptr;
        if (!hot->HasTarget || target != nullptr)
        {
            if (!hot->Started && !Begin(id, target))
            {
                return; // its getter ended it
            }
            Apply(id.Index, 1.0f, true, target);
        }
    }
    if (Find(id) != nullptr) // the last step value may have ended it already
    {
        Finish(id.Index, true);
    }
}

void TweenManager::KillTweensOf(const Object& target)
{
    // The list is cut loose from its head here, never through the target's
    // handle (a dying target's may already read null); the check below only
    // guards against a head left stale, which would be finished twice.
    std::uint32_t index = target.m_TweenHead;
    target.m_TweenHead = 0;
    while (index != 0)
    {
        const Hot& hot = m_Hot[index];
        if (!hot.Active || !hot.HasTarget || hot.Target != target.Id())
        {
            break; // a stale head (its tween already ended): nothing of this target is left
        }
        Cold& cold = m_Cold[index];
        const std::uint32_t next = cold.NextOfTarget;
        cold.PrevOfTarget = cold.NextOfTarget = 0;
        cold.ListOwner = nullptr;
        m_Hot[index].HasTarget = false;
        Finish(index, false);
        index = next;
    }
}

void TweenManager::KillAll()
{
    for (std::uint32_t index = 1; index < m_Hot.size(); ++index)
    {
        if (m_Hot[index].Active)
        {
            Finish(index, false);
        }
    }
}

void TweenManager::Finish(std::uint32_t index, bool runCompletion)
{
    UnlinkTarget(index);
    Hot& hot = m_Hot[index];
    Cold& cold = m_Cold[index];
    hot.Active = false;
    ++hot.Generation;
    if (hot.Path != 0)
    {
        ReleasePath(hot.Path);
        hot.Path = 0;
    }
    Action completion;
    if (cold.OnComplete)
    {
        if (runCompletion)
        {
            completion = std::move(cold.OnComplete);
        }
        cold.OnComplete = {};
    }
    if (hot.InStep)
    {
        hot.FreeAfterStep = true; // its per-step callback is running: freed once it returns
    }
    else
    {
        Free(index);
    }
    --m_ActiveCount;
    // Last, because the action may create tweens (and so move the slots).
    if (completion)
    {
        completion();
    }
}

void TweenManager::Free(std::uint32_t index)
{
    if (Callback<float>& onStep = OnStepOf(index))
    {
        onStep = {};
    }
    m_Cold[index].NextFree = m_FreeHead;
    m_FreeHead = index;
}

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

bool TweenManager::Begin(TweenId id, Object* target)
{
    const std::uint32_t index = id.Index;
    Hot& hot = m_Hot[index];
    hot.Started = true;
    switch (hot.Kind)
    {
    case TweenKind::Move:
    case TweenKind::MoveX:
        hot.From = AsGameObject(target)->GetTransform().Position();
        break;
    case TweenKind::LocalMove:
        hot.From = AsGameObject(target)->GetTransform().LocalPosition();
        break;
    case TweenKind::Path:
    {
        PathBuffer& path = m_Paths[hot.Path - 1];
        path.Points[0].Position = AsGameObject(target)->GetTransform().Position();
        float total = 0.0f;
        path.Points[0].Length = 0.0f;
        for (std::size_t i = 1; i < path.Points.size(); ++i)
        {
            total += glm::length(path.Points[i].Position - path.Points[i - 1].Position);
            path.Points[i].Length = total;
        }
        path.Segment = 0;
        break;
    }
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
    {
        Transform& transform = AsGameObject(target)->GetTransform();
        hot.FromRotation = hot.Kind == TweenKind::Rotate ? transform.Rotation() : transform.LocalRotation();
        if (glm::dot(hot.FromRotation, hot.ToRotation) < 0.0f)
        {
            hot.ToRotation = -hot.ToRotation; // the shortest way round
        }
        hot.Angle = AngleBetween(hot.FromRotation, hot.ToRotation);
        hot.InverseSine = hot.Angle == 0.0f ? 0.0f : 1.0f / std::sin(hot.Angle);
        break;
    }
    case TweenKind::Scale:
        hot.From = AsGameObject(target)->GetTransform().LocalScale();
        break;
    case TweenKind::ShakePosition:
        hot.From = AsGameObject(target)->GetTransform().LocalPosition();
        break;
    case TweenKind::ShakeRotation:
        hot.FromRotation = AsGameObject(target)->GetTransform().LocalRotation();
        break;
    case TweenKind::Property:
    case TweenKind::ShakeProperty:
    {
        // The getter may make tweens (so `hot` may move) or end this one.
        glm::vec3 from{0.0f};
        const PropertyGetter get = m_Cold[index].Get;
        CallOut(index, [&] { from = get(*target); });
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
        if (static_cast<float>(i) >= steps)
        {
            return glm::vec3(0.0f); // the shake ends where it started
        }
        const float fade = cold.FadeOut ? 1.0f - static_cast<float>(i) / steps : 1.0f;
        return ShakeDirection(cold.Seed, i) * hot.To * fade;
    };
    return glm::mix(point(k), point(k + 1), frac);
}

[[gnu::always_inline]] inline void TweenManager::Apply(std::uint32_t index, float e, bool atEnd,
                                                       Object* target)
{
    Hot& hot = m_Hot[index];
    switch (hot.Kind)
    {
    case TweenKind::Move:
        SetWorldPosition(AsGameObject(target)->GetTransform(),
                         atEnd ? hot.To : glm::mix(hot.From, hot.To, e));
        break;
    case TweenKind::MoveX:
    {
        Transform& transform = AsGameObject(target)->GetTransform();
        glm::vec3 position = transform.Position();
        position.x = atEnd ? hot.To.x : hot.From.x + (hot.To.x - hot.From.x) * e;
        SetWorldPosition(transform, position);
        break;
    }
    case TweenKind::LocalMove:
        AsGameObject(target)->GetTransform().SetLocalPosition(atEnd ? hot.To : glm::mix(hot.From, hot.To, e));
        break;
    case TweenKind::Path:
    {
        Transform& transform = AsGameObject(target)->GetTransform();
        PathBuffer& path = m_Paths[hot.Path - 1];
        const PathPoint* points = path.Points.data();
        if (atEnd || path.Points.size() < 2)
        {
            SetWorldPosition(transform, path.Points.back().Position);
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
        SetWorldPosition(transform, glm::mix(points[segment].Position, points[segment + 1].Position, local));
        break;
    }
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
    {
        const glm::quat value =
            atEnd ? hot.ToRotation : Slerp(hot.FromRotation, hot.ToRotation, hot.Angle, hot.InverseSine, e);
        Transform& transform = AsGameObject(target)->GetTransform();
        if (hot.Kind == TweenKind::Rotate)
        {
            SetWorldRotation(transform, value);
        }
        else
        {
            transform.SetLocalRotation(value);
        }
        break;
    }
    case TweenKind::Scale:
        AsGameObject(target)->GetTransform().SetLocalScale(atEnd ? hot.To : glm::mix(hot.From, hot.To, e));
        break;
    case TweenKind::ShakePosition:
        AsGameObject(target)->GetTransform().SetLocalPosition(
            atEnd ? hot.From : hot.From + ShakeOffset(hot, m_Cold[index], e));
        break;
    case TweenKind::ShakeRotation:
    {
        const glm::quat offset = atEnd ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                       : glm::quat(glm::radians(ShakeOffset(hot, m_Cold[index], e)));
        AsGameObject(target)->GetTransform().SetLocalRotation(hot.FromRotation * offset);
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

// The tween's time reached the end of its leg: passes as many loop ends as
// this step's time covers (one long frame may cover several), turning a yoyo
// at each. Returns whether the last leg ended, turned to run that leg; else
// Elapsed is the time into the leg now running.
bool TweenManager::PassLoopEnds(Hot& hot)
{
    // Legs ended; a zero-length tween ends all its legs at once, or one a step when it loops forever.
    double ended;
    if (hot.Duration > 0.0f)
    {
        ended = std::floor(static_cast<double>(hot.Elapsed) / static_cast<double>(hot.Duration));
        if (std::isnan(ended))
        {
            ended = 1.0; // a broken clock: one leg, never an undefined count
        }
    }
    else
    {
        ended = hot.Loops < 0 ? 1.0 : static_cast<double>(hot.Loops) + 1.0;
    }
    const bool last = hot.Loops >= 0 && ended > static_cast<double>(hot.Loops);
    const double turns = last ? static_cast<double>(hot.Loops) : ended;
    // A shake holds its centre and strength, not two ends: it only restarts.
    const bool reversible = hot.Kind != TweenKind::ShakePosition && hot.Kind != TweenKind::ShakeRotation &&
                            hot.Kind != TweenKind::ShakeProperty;
    if (hot.Loop == LoopType::Yoyo && reversible && std::fmod(turns, 2.0) == 1.0)
    {
        std::swap(hot.From, hot.To);
        std::swap(hot.FromRotation, hot.ToRotation);
    }
    if (last)
    {
        hot.Loops = 0;
        hot.Elapsed = hot.Duration;
        return true;
    }
    if (hot.Loops > 0)
    {
        hot.Loops -= static_cast<int>(turns);
    }
    // A restart runs the same leg again from the start value read at the start.
    const double into = static_cast<double>(hot.Elapsed) - ended * static_cast<double>(hot.Duration);
    hot.Elapsed = static_cast<float>(std::clamp(into, 0.0, static_cast<double>(hot.Duration)));
    return false;
}

// Asks for a later tween's target ahead of its step, which reaches it through
// the handle table and the object: two lookups that would each wait on memory.
void TweenManager::PrefetchTarget(TweenId id) const
{
#if defined(__GNUC__)
    const Hot& hot = m_Hot[id.Index];
    if (!hot.HasTarget)
    {
        return;
    }
    // No generation check: a stale address only costs a wasted prefetch.
    if (hot.Target.Index >= detail::HandleSlots.size())
    {
        return;
    }
    const Object* target = detail::HandleSlots[hot.Target.Index].Live;
    if (hot.Kind <= TweenKind::ShakeRotation) // the kinds that target a GameObject
    {
        __builtin_prefetch(&static_cast<const GameObject*>(target)->GetTransform(), 1);
    }
    else
    {
        __builtin_prefetch(target);
    }
    if (hot.Path != 0)
    {
        __builtin_prefetch(m_Paths[hot.Path - 1].Points.data());
    }
#else
    (void)id;
#endif
}

void TweenManager::Step()
{
    constexpr std::size_t PrefetchAhead = 8;
    const std::uint64_t frame = m_Time.FrameCount();
    const auto gameDelta = static_cast<float>(m_Time.DeltaTime());
    const auto realDelta = static_cast<float>(m_Time.RealDeltaTime());
    const std::size_t count = m_Active.size(); // tweens made during the step start next frame
    bool anyFinished = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + PrefetchAhead < count)
        {
            PrefetchTarget(m_Active[i + PrefetchAhead]);
        }
        const TweenId id = m_Active[i];
        Hot* hot = &m_Hot[id.Index];
        if (!hot->Active || hot->Generation != id.Generation)
        {
            anyFinished = true;
            continue;
        }
        if (hot->CreatedFrame == frame)
        {
            continue;
        }
        Object* target = nullptr;
        if (hot->HasTarget)
        {
            target = Object::Resolve(hot->Target);
            if (target == nullptr)
            {
                Finish(id.Index, false); // a tween never touches a destroyed target
                anyFinished = true;
                continue;
            }
        }
        float delta = hot->RealTime ? realDelta : gameDelta;
        if (hot->Delay > 0.0f)
        {
            hot->Delay -= delta;
            if (hot->Delay > 0.0f)
            {
                continue;
            }
            delta = -hot->Delay; // what is left of this step after the delay
            hot->Delay = 0.0f;
        }
        if (!hot->Started)
        {
            if (!Begin(id, target))
            {
                anyFinished = true; // its property getter ended it
                continue;
            }
            hot = &m_Hot[id.Index]; // the getter may have made tweens (and so moved the slots)
        }
        hot->Elapsed += delta;
        if (hot->Elapsed < hot->Duration || (hot->Loops != 0 && !PassLoopEnds(*hot)))
        {
            const float t = hot->Elapsed * hot->InverseDuration;
            Apply(id.Index, EaseAt(hot->EaseType, t), false, target);
            continue;
        }
        Apply(id.Index, 1.0f, true, target);
        if (Find(id) != nullptr)
        {
            Finish(id.Index, true);
        }
        anyFinished = true;
    }
    if (anyFinished || m_Active.size() != m_ActiveCount)
    {
        std::size_t kept = 0;
        for (const TweenId id : m_Active)
        {
            if (Find(id) != nullptr)
            {
                m_Active[kept++] = id;
            }
        }
        m_Active.resize(kept);
    }
}

} // namespace engine
