#pragma once
// ParticleSystem: emits and simulates particles for the renderer to draw.
//
// Settings are public fields, set by the template or the game. Play starts
// emission (bursts at their times, RateOverTime continuously) for Duration
// seconds, again and again when Looping; Emit(n) adds n particles at once,
// playing or not. Particles live in a pool sized MaxParticles: no allocation
// per frame once the pool is made. Randomness is the engine's, so runs replay.
// The simulation steps in the LateUpdate step while the component is enabled
// (ParticleSimulator: only while it plays or has particles).
// With no renderer (Engine::IsPresenting false) particles only age: their
// count, which decides the emissions, stays exact; positions and looks wait.

#include "engine/core/Random.h"
#include "engine/event/Callback.h"
#include "engine/object/Component.h"
#include "engine/particles/ParticleTypes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

struct ParticleRun;

class ParticleSystem : public Component
{
public:
    ParticleSystem() = default;
    // A copy (a clone of a template) has the settings, not the live particles.
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // ---- Main
    float Duration = 1.0f;
    bool Looping = false;
    bool PlayOnAwake = false;
    FloatRange StartLifetime{1.0f};
    FloatRange StartSpeed{5.0f};
    FloatRange StartSize{1.0f};
    glm::vec4 StartColor{1.0f};
    glm::vec3 Gravity{0.0f}; // acceleration, in the units of the simulation space
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
    bool UnscaledTime = false;
    int MaxParticles = 1000;
    // Particles in canvas pixels (UI layer) rather than the 3D world; always
    // simulated relative to the emitter, in its x/y plane.
    bool UI = false;
    // Pure decoration (confetti): draws from the system's own random source,
    // not the engine's, so showing it never moves the game's random draws.
    bool Dressing = false;

    // ---- Emission
    float RateOverTime = 10.0f; // particles a second while playing
    std::vector<ParticleBurst> Bursts;

    // ---- Shape and over-lifetime
    ParticleShape Shape;
    LinearGradient<float> SizeOverLifetime;      // multiplies the start size
    LinearGradient<glm::vec4> ColorOverLifetime; // multiplies the start colour

    // ---- Control
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits n particles now (up to MaxParticles alive).
    void Emit(int count);
    // Emitting, or still showing particles of a finished run.
    bool IsPlaying() const { return m_Playing; }
    bool IsEmitting() const { return m_Emitting; }
    std::size_t ParticleCount() const { return m_Particles.size(); }
    std::span<const Particle> Particles() const { return m_Particles; }
    // Seconds since Play, within the current loop.
    float Time() const { return m_Time; }

    // Advances by `deltaSeconds`; the engine calls it each frame.
    void Simulate(float deltaSeconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Visit>
    void ForEachInChildren(bool withChildren, Visit visit);
    void EnsurePool();
    void EmitOne(Random& random);
    Random& Source();
    void FireBursts(float from, float to);
    void OnLateUpdate();
    // Playing or with live particles: a step changes something.
    bool HasWork() const { return m_Playing || !m_Particles.empty(); }
    void WakeStep();
    friend class ParticleSimulator;

    std::vector<Particle> m_Particles;
    bool m_Playing = false;
    bool m_Emitting = false;
    float m_Time = 0.0f;
    float m_RateDebt = 0.0f; // fractional particles owed by RateOverTime
    // While enabled: the simulator's run it steps in, its place in the order,
    // and whether it is in the run's busy list.
    ParticleRun* m_Run = nullptr;
    std::uint64_t m_Order = 0;
    bool m_Busy = false;
    Random m_DressingRandom;
};

} // namespace engine
