#include "engine/tween/TweenManager.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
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

GameObject* AsGameObject(Object* target) { return static_cast<GameObject*>(target); }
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

bool Tween::IsActive() const { return m_Manager != nullptr && m_Manager->IsActive(m_Id); }

// ---- Manager ------------------------------------------------------------------

TweenManager::TweenManager(const Time& time, Random& random) : m_Time(time), m_Random(random)
{
    m_Tweens.emplace_back(); // the null handle
}

TweenManager::Data* TweenManager::Find(TweenId id)
{
    if (id.Index == 0 || id.Index >= m_Tweens.size())
    {
        return nullptr;
    }
    Data& data = m_Tweens[id.Index];
    return data.Active && data.Generation == id.Generation ? &data : nullptr;
}

const TweenManager::Data* TweenManager::Find(TweenId id) const
{
    return const_cast<TweenManager*>(this)->Find(id);
}

bool TweenManager::IsActive(TweenId id) const { return Find(id) != nullptr; }

Tween TweenManager::Create(TweenKind kind, Object* target, float duration)
{
    std::uint32_t index;
    if (m_FreeHead != 0)
    {
        index = m_FreeHead;
        m_FreeHead = m_Tweens[index].NextFree;
    }
    else
    {
        index = static_cast<std::uint32_t>(m_Tweens.size());
        m_Tweens.emplace_back();
    }
    Data& data = m_Tweens[index];
    data.Kind = kind;
    data.Elapsed = 0;
    data.Duration = std::max(duration, 0.0f);
    data.Delay = 0;
    data.EaseType = DefaultEase;
    data.Active = true;
    data.RealTime = false;
    data.Started = false;
    data.Loops = 0;
    data.Loop = LoopType::Restart;
    data.CreatedFrame = m_Time.FrameCount();
    data.Segment = 0;
    data.Points.clear();
    data.Lengths.clear();
    data.HasTarget = target != nullptr;
    data.Target = target != nullptr ? target->Id() : ObjectId{};
    data.NextFree = 0;
    if (target != nullptr)
    {
        LinkTarget(index, *target);
    }
    m_Active.push_back(TweenId{index, data.Generation});
    ++m_ActiveCount;
    return Tween(this, TweenId{index, data.Generation});
}

void TweenManager::LinkTarget(std::uint32_t index, Object& target)
{
    Data& data = m_Tweens[index];
    data.PrevOfTarget = 0;
    data.NextOfTarget = target.m_TweenHead;
    if (target.m_TweenHead != 0)
    {
        m_Tweens[target.m_TweenHead].PrevOfTarget = index;
    }
    target.m_TweenHead = index;
}

void TweenManager::UnlinkTarget(std::uint32_t index)
{
    Data& data = m_Tweens[index];
    if (!data.HasTarget)
    {
        return;
    }
    if (data.PrevOfTarget != 0)
    {
        m_Tweens[data.PrevOfTarget].NextOfTarget = data.NextOfTarget;
    }
    else if (Object* target = Object::Resolve(data.Target))
    {
        target->m_TweenHead = data.NextOfTarget;
    }
    if (data.NextOfTarget != 0)
    {
        m_Tweens[data.NextOfTarget].PrevOfTarget = data.PrevOfTarget;
    }
    data.PrevOfTarget = data.NextOfTarget = 0;
    data.HasTarget = false;
}

Tween TweenManager::Move(GameObject& target, glm::vec3 to, float duration)
{
    Tween tween = Create(TweenKind::Move, &target, duration);
    m_Tweens[tween.Id().Index].To = to;
    return tween;
}

Tween TweenManager::MoveX(GameObject& target, float x, float duration)
{
    Tween tween = Create(TweenKind::MoveX, &target, duration);
    m_Tweens[tween.Id().Index].To = glm::vec3(x, 0.0f, 0.0f);
    return tween;
}

Tween TweenManager::LocalMove(GameObject& target, glm::vec3 to, float duration)
{
    Tween tween = Create(TweenKind::LocalMove, &target, duration);
    m_Tweens[tween.Id().Index].To = to;
    return tween;
}

Tween TweenManager::Path(GameObject& target, std::span<const glm::vec3> points, float duration)
{
    Tween tween = Create(TweenKind::Path, &target, duration);
    Data& data = m_Tweens[tween.Id().Index];
    // The start position is prepended when the tween starts.
    data.Points.reserve(points.size() + 1);
    data.Points.push_back(glm::vec3(0.0f));
    data.Points.insert(data.Points.end(), points.begin(), points.end());
    return tween;
}

Tween TweenManager::Rotate(GameObject& target, glm::quat to, float duration)
{
    Tween tween = Create(TweenKind::Rotate, &target, duration);
    m_Tweens[tween.Id().Index].ToRotation = to;
    return tween;
}

Tween TweenManager::LocalRotate(GameObject& target, glm::quat to, float duration)
{
    Tween tween = Create(TweenKind::LocalRotate, &target, duration);
    m_Tweens[tween.Id().Index].ToRotation = to;
    return tween;
}

Tween TweenManager::Scale(GameObject& target, glm::vec3 to, float duration)
{
    Tween tween = Create(TweenKind::Scale, &target, duration);
    m_Tweens[tween.Id().Index].To = to;
    return tween;
}

Tween TweenManager::ShakePosition(GameObject& target, float duration, glm::vec3 strength, int vibrato, bool fadeOut)
{
    Tween tween = Create(TweenKind::ShakePosition, &target, duration);
    Data& data = m_Tweens[tween.Id().Index];
    data.To = strength;
    data.Vibrato = std::max(vibrato, 1);
    data.FadeOut = fadeOut;
    data.Seed = static_cast<std::uint32_t>(m_Random.Range(0, 0x7FFFFFFF));
    data.EaseType = Ease::Linear;
    return tween;
}

Tween TweenManager::ShakeRotation(GameObject& target, float duration, glm::vec3 strength, int vibrato, bool fadeOut)
{
    Tween tween = ShakePosition(target, duration, strength, vibrato, fadeOut);
    m_Tweens[tween.Id().Index].Kind = TweenKind::ShakeRotation;
    return tween;
}

Tween TweenManager::Property(Object& target, PropertyGetter get, PropertySetter set, glm::vec3 to, float duration)
{
    Tween tween = Create(TweenKind::Property, &target, duration);
    Data& data = m_Tweens[tween.Id().Index];
    data.Get = get;
    data.Set = set;
    data.To = to;
    return tween;
}

Tween TweenManager::ShakeProperty(Object& target, PropertyGetter get, PropertySetter set, float duration,
                                  glm::vec3 strength, int vibrato, bool fadeOut)
{
    Tween tween = Create(TweenKind::ShakeProperty, &target, duration);
    Data& data = m_Tweens[tween.Id().Index];
    data.Get = get;
    data.Set = set;
    data.To = strength;
    data.Vibrato = std::max(vibrato, 1);
    data.FadeOut = fadeOut;
    data.Seed = static_cast<std::uint32_t>(m_Random.Range(0, 0x7FFFFFFF));
    data.EaseType = Ease::Linear;
    return tween;
}

Tween TweenManager::Float(float from, float to, float duration, Callback<float> onStep, Object* target)
{
    Tween tween = Create(TweenKind::Float, target, duration);
    Data& data = m_Tweens[tween.Id().Index];
    data.From = glm::vec3(from, 0.0f, 0.0f);
    data.To = glm::vec3(to, 0.0f, 0.0f);
    data.OnStep = std::move(onStep);
    return tween;
}

Tween TweenManager::DelayedCall(float delay, Action action, bool realTime, Object* target)
{
    Tween tween = Create(TweenKind::Delay, target, delay);
    Data& data = m_Tweens[tween.Id().Index];
    data.EaseType = Ease::Linear;
    data.RealTime = realTime;
    data.OnComplete = std::move(action);
    return tween;
}

void TweenManager::SetEase(TweenId id, Ease ease)
{
    if (Data* data = Find(id))
    {
        data->EaseType = ease;
    }
}

void TweenManager::SetRealTime(TweenId id, bool realTime)
{
    if (Data* data = Find(id))
    {
        data->RealTime = realTime;
    }
}

void TweenManager::SetDelay(TweenId id, float seconds)
{
    if (Data* data = Find(id))
    {
        data->Delay = std::max(seconds, 0.0f);
    }
}

void TweenManager::SetLoops(TweenId id, int loops, LoopType type)
{
    if (Data* data = Find(id))
    {
        data->Loops = loops < 0 ? -1 : std::max(loops - 1, 0);
        data->Loop = type;
    }
}

void TweenManager::SetOnComplete(TweenId id, Action action)
{
    if (Data* data = Find(id))
    {
        data->OnComplete = std::move(action);
    }
}

void TweenManager::Kill(TweenId id, bool complete)
{
    Data* data = Find(id);
    if (data == nullptr)
    {
        return;
    }
    if (complete)
    {
        Object* target = data->HasTarget ? Object::Resolve(data->Target) : nullptr;
        if (!data->Started && (target != nullptr || !data->HasTarget))
        {
            Begin(*data, target);
        }
        if (!data->HasTarget || target != nullptr)
        {
            Apply(*data, 1.0f, true, target);
        }
        Finish(id.Index, true);
        return;
    }
    Finish(id.Index, false);
}

void TweenManager::KillTweensOf(const Object& target)
{
    std::uint32_t index = target.m_TweenHead;
    while (index != 0)
    {
        const std::uint32_t next = m_Tweens[index].NextOfTarget;
        Finish(index, false);
        index = next;
    }
}

void TweenManager::KillAll()
{
    for (std::uint32_t index = 1; index < m_Tweens.size(); ++index)
    {
        if (m_Tweens[index].Active)
        {
            Finish(index, false);
        }
    }
}

void TweenManager::Finish(std::uint32_t index, bool runCompletion)
{
    Data& data = m_Tweens[index];
    UnlinkTarget(index);
    data.Active = false;
    ++data.Generation;
    data.OnStep = {};
    Action completion;
    if (runCompletion)
    {
        completion = std::move(data.OnComplete);
    }
    data.OnComplete = {};
    data.NextFree = m_FreeHead;
    m_FreeHead = index;
    --m_ActiveCount;
    // Last, because the action may create tweens (and so move m_Tweens).
    if (completion)
    {
        completion();
    }
}

void TweenManager::Begin(Data& data, Object* target)
{
    data.Started = true;
    switch (data.Kind)
    {
    case TweenKind::Move:
    case TweenKind::MoveX:
        data.From = AsGameObject(target)->GetTransform().Position();
        break;
    case TweenKind::LocalMove:
        data.From = AsGameObject(target)->GetTransform().LocalPosition();
        break;
    case TweenKind::Path:
    {
        data.Points[0] = AsGameObject(target)->GetTransform().Position();
        data.Lengths.resize(data.Points.size());
        float total = 0.0f;
        data.Lengths[0] = 0.0f;
        for (std::size_t i = 1; i < data.Points.size(); ++i)
        {
            total += glm::length(data.Points[i] - data.Points[i - 1]);
            data.Lengths[i] = total;
        }
        data.Segment = 0;
        break;
    }
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
    {
        Transform& transform = AsGameObject(target)->GetTransform();
        data.FromRotation = data.Kind == TweenKind::Rotate ? transform.Rotation() : transform.LocalRotation();
        if (glm::dot(data.FromRotation, data.ToRotation) < 0.0f)
        {
            data.ToRotation = -data.ToRotation; // the shortest way round
        }
        break;
    }
    case TweenKind::Scale:
        data.From = AsGameObject(target)->GetTransform().LocalScale();
        break;
    case TweenKind::ShakePosition:
        data.From = AsGameObject(target)->GetTransform().LocalPosition();
        break;
    case TweenKind::ShakeRotation:
        data.FromRotation = AsGameObject(target)->GetTransform().LocalRotation();
        break;
    case TweenKind::Property:
    case TweenKind::ShakeProperty:
        data.From = data.Get(*target);
        break;
    case TweenKind::Float:
    case TweenKind::Delay:
        break;
    }
}

glm::vec3 TweenManager::ShakeOffset(const Data& data, float t) const
{
    const float steps = std::max(1.0f, std::round(static_cast<float>(data.Vibrato) * data.Duration));
    const float position = t * steps;
    const auto k = static_cast<std::uint32_t>(position);
    const float frac = position - static_cast<float>(k);
    auto point = [&](std::uint32_t i) {
        if (static_cast<float>(i) >= steps)
        {
            return glm::vec3(0.0f); // the shake ends where it started
        }
        const float fade = data.FadeOut ? 1.0f - static_cast<float>(i) / steps : 1.0f;
        return ShakeDirection(data.Seed, i) * data.To * fade;
    };
    return glm::mix(point(k), point(k + 1), frac);
}

bool TweenManager::Apply(Data& data, float e, bool atEnd, Object* target)
{
    switch (data.Kind)
    {
    case TweenKind::Move:
        AsGameObject(target)->GetTransform().SetPosition(atEnd ? data.To : glm::mix(data.From, data.To, e));
        break;
    case TweenKind::MoveX:
    {
        Transform& transform = AsGameObject(target)->GetTransform();
        glm::vec3 position = transform.Position();
        position.x = atEnd ? data.To.x : data.From.x + (data.To.x - data.From.x) * e;
        transform.SetPosition(position);
        break;
    }
    case TweenKind::LocalMove:
        AsGameObject(target)->GetTransform().SetLocalPosition(atEnd ? data.To : glm::mix(data.From, data.To, e));
        break;
    case TweenKind::Path:
    {
        Transform& transform = AsGameObject(target)->GetTransform();
        if (atEnd || data.Points.size() < 2)
        {
            transform.SetPosition(data.Points.back());
            break;
        }
        const float distance = e * data.Lengths.back();
        std::uint32_t segment = data.Segment;
        if (distance < data.Lengths[segment])
        {
            segment = 0; // an ease that turns back
        }
        const auto last = static_cast<std::uint32_t>(data.Points.size() - 2);
        while (segment < last && distance > data.Lengths[segment + 1])
        {
            ++segment;
        }
        data.Segment = segment;
        const float span = data.Lengths[segment + 1] - data.Lengths[segment];
        const float local = span > 0.0f ? (distance - data.Lengths[segment]) / span : 1.0f;
        transform.SetPosition(glm::mix(data.Points[segment], data.Points[segment + 1], local));
        break;
    }
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
    {
        const glm::quat value = atEnd ? data.ToRotation : glm::normalize(glm::slerp(data.FromRotation, data.ToRotation, e));
        Transform& transform = AsGameObject(target)->GetTransform();
        if (data.Kind == TweenKind::Rotate)
        {
            transform.SetRotation(value);
        }
        else
        {
            transform.SetLocalRotation(value);
        }
        break;
    }
    case TweenKind::Scale:
        AsGameObject(target)->GetTransform().SetLocalScale(atEnd ? data.To : glm::mix(data.From, data.To, e));
        break;
    case TweenKind::ShakePosition:
        AsGameObject(target)->GetTransform().SetLocalPosition(atEnd ? data.From : data.From + ShakeOffset(data, e));
        break;
    case TweenKind::ShakeRotation:
    {
        const glm::quat offset = atEnd ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                       : glm::quat(glm::radians(ShakeOffset(data, e)));
        AsGameObject(target)->GetTransform().SetLocalRotation(data.FromRotation * offset);
        break;
    }
    case TweenKind::Property:
        data.Set(*target, atEnd ? data.To : glm::mix(data.From, data.To, e));
        break;
    case TweenKind::ShakeProperty:
        data.Set(*target, atEnd ? data.From : data.From + ShakeOffset(data, e));
        break;
    case TweenKind::Float:
        if (data.OnStep)
        {
            const float value = atEnd ? data.To.x : data.From.x + (data.To.x - data.From.x) * e;
            const Callback<float> onStep = data.OnStep; // the step may create tweens (and so move m_Tweens)
            onStep(value);
        }
        break;
    case TweenKind::Delay:
        break;
    }
    return true;
}

void TweenManager::Step()
{
    const std::uint64_t frame = m_Time.FrameCount();
    const auto gameDelta = static_cast<float>(m_Time.DeltaTime());
    const auto realDelta = static_cast<float>(m_Time.RealDeltaTime());
    const std::size_t count = m_Active.size(); // tweens made during the step start next frame
    bool anyFinished = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        const TweenId id = m_Active[i];
        Data* data = Find(id);
        if (data == nullptr)
        {
            anyFinished = true;
            continue;
        }
        if (data->CreatedFrame == frame)
        {
            continue;
        }
        Object* target = nullptr;
        if (data->HasTarget)
        {
            target = Object::Resolve(data->Target);
            if (target == nullptr)
            {
                Finish(id.Index, false); // a tween never touches a destroyed target
                anyFinished = true;
                continue;
            }
        }
        float delta = data->RealTime ? realDelta : gameDelta;
        if (data->Delay > 0.0f)
        {
            data->Delay -= delta;
            if (data->Delay > 0.0f)
            {
                continue;
            }
            delta = -data->Delay; // what is left of this step after the delay
            data->Delay = 0.0f;
        }
        if (!data->Started)
        {
            Begin(*data, target);
        }
        data->Elapsed += delta;
        if (data->Elapsed < data->Duration)
        {
            const float t = data->Elapsed / data->Duration;
            Apply(*data, Evaluate(data->EaseType, t), false, target);
            continue;
        }
        if (data->Loops != 0)
        {
            Apply(*data, 1.0f, true, target);
            data = Find(id);
            if (data == nullptr)
            {
                anyFinished = true;
                continue;
            }
            if (data->Loops > 0)
            {
                --data->Loops;
            }
            data->Elapsed = data->Duration > 0.0f ? std::fmod(data->Elapsed, data->Duration) : 0.0f;
            if (data->Loop == LoopType::Yoyo)
            {
                std::swap(data->From, data->To);
                std::swap(data->FromRotation, data->ToRotation);
            }
            // A restart runs the same leg again from the start value read at the start.
            continue;
        }
        Apply(*data, 1.0f, true, target);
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
