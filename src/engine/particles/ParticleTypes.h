#pragma once
// The small value types a ParticleSystem is described with.

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstddef>

namespace engine
{

// One live particle. In world simulation its position is in world units; in
// local simulation relative to the emitter; for UI emitters in canvas pixels
// relative to the emitter's point.
struct Particle
{
    glm::vec3 Position{0.0f};
    glm::vec3 Velocity{0.0f};
    float Size = 1.0f;
    glm::vec4 Color{1.0f};
    float Age = 0.0f;
    float Lifetime = 1.0f;
    float StartSize = 1.0f;
    glm::vec4 StartColor{1.0f};
};

// A value picked uniformly in [Min, Max] for each particle.
struct FloatRange
{
    float Min = 1.0f;
    float Max = 1.0f;
    FloatRange() = default;
    FloatRange(float value) : Min(value), Max(value) {}
    FloatRange(float min, float max) : Min(min), Max(max) {}
};

// A piecewise linear curve of two or three keys over [0, 1] (life fraction).
template <class T>
struct LinearGradient
{
    struct Key
    {
        float Time;
        T Value;
    };
    std::array<Key, 3> Keys{};
    std::size_t Count = 0; // 0: off (multiplies by one)

    LinearGradient() = default;
    LinearGradient(T start, T end) : Keys{{{0.0f, start}, {1.0f, end}, {1.0f, end}}}, Count(2) {}
    LinearGradient(T start, float middleTime, T middle, T end)
        : Keys{{{0.0f, start}, {middleTime, middle}, {1.0f, end}}}, Count(3)
    {
    }

    bool Enabled() const { return Count >= 2; }
    T Evaluate(float t) const
    {
        if (t <= Keys[0].Time)
        {
            return Keys[0].Value;
        }
        for (std::size_t i = 1; i < Count; ++i)
        {
            if (t <= Keys[i].Time)
            {
                const float span = Keys[i].Time - Keys[i - 1].Time;
                const float f = span > 0.0f ? (t - Keys[i - 1].Time) / span : 1.0f;
                return Keys[i - 1].Value + (Keys[i].Value - Keys[i - 1].Value) * f;
            }
        }
        return Keys[Count - 1].Value;
    }
};

enum class ParticleShapeType
{
    Sphere, // from inside a sphere (a disc for UI emitters), outwards
    Cone,   // from a disc, along the emitter's forward axis (+z; +y for UI) within Angle
    Box,    // from inside a box, along the forward axis
};

struct ParticleShape
{
    ParticleShapeType Type = ParticleShapeType::Cone;
    float Radius = 1.0f;
    float Angle = 25.0f; // degrees, cone only
    glm::vec3 BoxSize{1.0f};
    bool FromShell = false; // sphere: from the surface only
};

enum class ParticleSimulationSpace
{
    Local,
    World,
};

struct ParticleBurst
{
    float Time = 0.0f; // seconds after Play
    int Count = 10;
};

} // namespace engine
