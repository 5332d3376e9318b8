/*
 * Runs one emitter's particles: EmitOne fills a flat array, and Simulate ages, moves and retires
 * what is in it before it emits for the elapsed time. m_Emitting says that new particles still
 * come, m_Playing that there is something left to step, so it outlasts emission until the last
 * particle dies. While enabled, the component is registered with ParticleSimulator, which calls
 * OnLateUpdate only for systems with work; Play and Emit therefore have to wake it.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSimulator.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{

// Members not listed take their defaults, so a clone starts with no particles and outside any run.
// A new setting must be added here by hand, or clones lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), Duration(other.Duration), Looping(other.Looping), PlayOnAwake(other.PlayOnAwake),
      StartLifetime(other.StartLifetime), StartSpeed(other.StartSpeed), StartSize(other.StartSize),
      StartColor(other.StartColor), Gravity(other.Gravity), SimulationSpace(other.SimulationSpace),
      UnscaledTime(other.UnscaledTime), MaxParticles(other.MaxParticles), UI(other.UI),
      Dressing(other.Dressing), RateOverTime(other.RateOverTime), Bursts(other.Bursts), Shape(other.Shape),
      SizeOverLifetime(other.SizeOverLifetime), ColorOverLifetime(other.ColorOverLifetime)
{
}

template <class Visit>
void ParticleSystem::ForEachInChildren(bool withChildren, Visit visit)
{
    if (!withChildren)
    {
        visit(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    GetGameObject().GetComponentsInChildren(systems, false);
    if (std::find(systems.begin(), systems.end(), this) == systems.end())
    {
        systems.insert(systems.begin(), this); // an inactive emitter still answers for itself
    }
    for (ParticleSystem* system : systems)
    {
        visit(*system);
    }
}

void ParticleSystem::Play(bool withChildren)
{
    ForEachInChildren(withChildren,
                      [](ParticleSystem& system)
                      {
                          system.EnsurePool();
                          system.m_Playing = true;
                          system.m_Emitting = true;
                          system.m_Time = 0.0f;
                          system.m_RateDebt = 0.0f;
                          system.WakeStep();
                      });
}

void ParticleSystem::Stop(bool withChildren, bool clear)
{
    ForEachInChildren(withChildren,
                      [clear](ParticleSystem& system)
                      {
                          system.m_Emitting = false;
                          if (clear)
                          {
                              system.m_Particles.clear();
                          }
                          system.m_Playing = !system.m_Particles.empty();
                      });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEachInChildren(withChildren,
                      [](ParticleSystem& system)
                      {
                          system.m_Particles.clear();
                          system.m_Playing = system.m_Emitting;
                      });
}

void ParticleSystem::EnsurePool()
{
    // A negative MaxParticles counts as 0; cast directly, -1 would become a huge size.
    const auto capacity = static_cast<std::size_t>(std::max(MaxParticles, 0));
    if (m_Particles.capacity() < capacity)
    {
        m_Particles.reserve(capacity);
    }
}

void ParticleSystem::Emit(int count)
{
    EnsurePool();
    Random& random = Source();
    for (int i = 0; i < count; ++i)
    {
        EmitOne(random);
    }
    if (!m_Particles.empty())
    {
        m_Playing = true;
        WakeStep();
    }
}

void ParticleSystem::WakeStep()
{
    // Not in a run while disabled: the flags are kept, and Add wakes the system if it has work
    // when it is enabled.
    if (m_Run != nullptr && !m_Busy)
    {
        Engine::Current().GetSystem<ParticleSimulator>().Wake(*this);
    }
}

namespace
{
float Pick(Random& random, const FloatRange& range)
{
    return random.Range(range.Min, range.Max);
}

glm::vec3 RandomOnUnitCircle(Random& random)
{
    const float angle = random.Range(0.0f, 6.2831853f);
    return glm::vec3(std::cos(angle), std::sin(angle), 0.0f);
}
} // namespace

Random& ParticleSystem::Source()
{
    return Dressing ? m_DressingRandom : Engine::Current().GetRandom();
}

void ParticleSystem::EmitOne(Random& random)
{
    // At the limit it returns before any draw, so the number of live particles affects the random
    // sequence.
    if (m_Particles.size() >= static_cast<std::size_t>(std::max(MaxParticles, 0)))
    {
        return;
    }
    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    switch (Shape.Type)
    {
    case ParticleShapeType::Sphere:
        if (UI)
        {
            direction = RandomOnUnitCircle(random);
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, and that inner circle holds a quarter of the area.
            position = direction * Shape.Radius * (Shape.FromShell ? 1.0f : std::sqrt(random.Value()));
        }
        else
        {
            glm::vec3 p = random.InsideUnitSphere();
            const float length = glm::length(p);
            direction = length > 1e-6f ? p / length : glm::vec3(0.0f, 1.0f, 0.0f);
            position = (Shape.FromShell ? direction : p) * Shape.Radius;
        }
        break;
    case ParticleShapeType::Cone:
    {
        const float tanAngle = std::tan(glm::radians(std::clamp(Shape.Angle, 0.0f, 89.0f)));
        if (UI)
        {
            const float across = random.Range(-1.0f, 1.0f);
            position = glm::vec3(across * Shape.Radius, 0.0f, 0.0f);
            direction = glm::normalize(glm::vec3(across * tanAngle, 1.0f, 0.0f));
        }
        else
        {
            glm::vec3 disc = random.InsideUnitSphere();
            disc.z = 0.0f;
            position = disc * Shape.Radius;
            // The same x and y place the particle and tilt it: from the centre it flies straight
            // along +z, from the rim it leans out by Shape.Angle.
            direction = glm::normalize(glm::vec3(disc.x * tanAngle, disc.y * tanAngle, 1.0f));
        }
        break;
    }
    case ParticleShapeType::Box:
    {
        // One draw a statement, in x, y, z order on every compiler.
        const float x = random.Range(-0.5f, 0.5f) * Shape.BoxSize.x;
        const float y = random.Range(-0.5f, 0.5f) * Shape.BoxSize.y;
        const float z = UI ? 0.0f : random.Range(-0.5f, 0.5f) * Shape.BoxSize.z;
        position = glm::vec3(x, y, z);
        direction = UI ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
        break;
    }
    }

    // World particles take the emitter's pose once, at birth, and do not follow it later; its
    // scale is not applied.
    if (!UI && SimulationSpace == ParticleSimulationSpace::World)
    {
        const Transform& transform = GetGameObject().GetTransform();
        const glm::quat rotation = transform.Rotation();
        position = transform.Position() + rotation * position;
        direction = rotation * direction;
    }

    Particle particle;
    particle.Position = position;
    particle.Velocity = direction * Pick(random, StartSpeed);
    // The floor keeps Age / Lifetime in Simulate from dividing by zero.
    particle.Lifetime = std::max(Pick(random, StartLifetime), 1e-4f);
    particle.StartSize = Pick(random, StartSize);
    particle.StartColor = StartColor;
    particle.Size =
        particle.StartSize * (SizeOverLifetime.Enabled() ? SizeOverLifetime.Evaluate(0.0f) : 1.0f);
    particle.Color = particle.StartColor *
                     (ColorOverLifetime.Enabled() ? ColorOverLifetime.Evaluate(0.0f) : glm::vec4(1.0f));
    m_Particles.push_back(particle);
}

void ParticleSystem::FireBursts(float from, float to)
{
    for (const ParticleBurst& burst : Bursts)
    {
        // Half-open, so neighbouring steps do not fire a burst twice: with steps 0 to 0.5 and 0.5
        // to 1, a burst at 0.5 goes off in the second only.
        if (burst.Time >= from && burst.Time < to)
        {
            Emit(burst.Count);
        }
    }
}

void ParticleSystem::Simulate(float deltaSeconds)
{
    if (!m_Playing && m_Particles.empty())
    {
        return;
    }
    const float dt = std::max(deltaSeconds, 0.0f);
    // Unseen (no renderer), particles only age: how many live decides what
    // the next emissions draw, where they are and how they look nobody reads.
    const bool posing = Engine::Current().IsPresenting();

    // Age and move the live particles; the dead leave by swapping with the last.
    if (!posing)
    {
        std::size_t live = m_Particles.size();
        for (std::size_t i = 0; i < live;)
        {
            Particle& p = m_Particles[i];
            p.Age += dt;
            if (p.Age >= p.Lifetime)
            {
                // The last particle, not yet aged, now sits in slot i, so i stays: with A B C and
                // A dead, C moves to the front and is aged next. The posing branch removes in the
                // same order.
                p = m_Particles[--live];
                continue;
            }
            ++i;
        }
        m_Particles.resize(live);
    }
    else
    {
        for (std::size_t i = 0; i < m_Particles.size();)
        {
            Particle& p = m_Particles[i];
            p.Age += dt;
            if (p.Age >= p.Lifetime)
            {
                p = m_Particles.back();
                m_Particles.pop_back();
                continue;
            }
            // Velocity first, then position with the new velocity: from rest, with gravity -10 and
            // dt 0.1, it moves by -0.1 in this very step.
            p.Velocity += Gravity * dt;
            p.Position += p.Velocity * dt;
            const float life = p.Age / p.Lifetime;
            p.Size = p.StartSize * (SizeOverLifetime.Enabled() ? SizeOverLifetime.Evaluate(life) : 1.0f);
            p.Color = p.StartColor *
                      (ColorOverLifetime.Enabled() ? ColorOverLifetime.Evaluate(life) : glm::vec4(1.0f));
            ++i;
        }
    }

    // Emit for the time of this step, loop by loop.
    float remaining = dt;
    // The minimum guarantees progress: with a Duration of 0, a looping system would take steps of
    // 0 for ever.
    const float duration = std::max(Duration, 1e-3f);
    Random& random = Source();
    while (m_Emitting && remaining > 0.0f)
    {
        // Cut at the end of the loop so that bursts fire in each round: at time 0.9 of 1 with 0.3
        // to go, the steps are 0.1 and 0.2.
        const float step = std::min(remaining, duration - m_Time);
        FireBursts(m_Time, m_Time + step);
        // Fractions carry over: at 10 a second and steps of 0.016, each adds 0.16; the seventh
        // reaches 1.12, emits one and keeps 0.12.
        m_RateDebt += RateOverTime * step;
        while (m_RateDebt >= 1.0f)
        {
            // The debt is paid even when the pool is full, so no backlog pours out once there is
            // room.
            EmitOne(random);
            m_RateDebt -= 1.0f;
        }
        m_Time += step;
        remaining -= step;
        if (m_Time >= duration)
        {
            if (Looping)
            {
                m_Time = 0.0f;
            }
            else
            {
                m_Time = duration;
                m_Emitting = false;
            }
        }
    }
    // Last, because this step may have emitted; afterwards HasWork is false and the simulator
    // drops the system from its busy list.
    if (!m_Emitting && m_Particles.empty())
    {
        m_Playing = false;
    }
}

void ParticleSystem::Awake()
{
    EnsurePool();
    if (PlayOnAwake)
    {
        // Only this system: a child system has its own PlayOnAwake.
        Play(false);
    }
}

void ParticleSystem::OnLateUpdate()
{
    Engine& engine = Engine::Current();
    const engine::Time& clock = engine.GetTime();
    Simulate(static_cast<float>(UnscaledTime ? clock.RealDeltaTime() : clock.DeltaTime()));
    if (m_Playing || !m_Particles.empty())
    {
        engine.RequestFrame(); // it emits or its particles move on
    }
}

void ParticleSystem::OnEnable()
{
    Engine::Current().GetSystem<ParticleSimulator>().Add(*this);
}

void ParticleSystem::OnDisable()
{
    if (m_Run != nullptr)
    {
        // Also takes it off the busy list, so the run keeps no pointer to a disabled system.
        Engine::Current().GetSystem<ParticleSimulator>().Remove(*this);
    }
    // A hidden emitter shows nothing when it comes back.
    m_Particles.clear();
    m_Emitting = false;
    m_Playing = false;
}

} // namespace engine
