#pragma once
// ParticleSimulator: steps the enabled ParticleSystems of an engine in the
// LateUpdate step, visiting only those with work (playing, or with live
// particles); an idle system costs nothing per frame.
//
// The order is the one a hook per system would give: systems step in the
// order they were enabled, and a system enabled after another LateUpdate
// hook (the animators') steps after that hook. So systems join a run - one
// frame hook for consecutive systems - while the run's hook is still the
// phase's last, else they open a new run at the end. A system that gets work
// during the step steps this frame when its turn is still to come, else from
// the next frame, as its own hook would.

#include "engine/core/Engine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

class ParticleSystem;

// Consecutive systems that step from one frame hook.
struct ParticleRun
{
    Action Hook;
    std::size_t Members = 0;           // enabled systems in this run
    std::vector<ParticleSystem*> Busy; // those with work, in enable order
    std::size_t Next = 0;              // the next to step while the run steps
    bool Stepping = false;
};

class ParticleSimulator final : public EngineSystem
{
public:
    explicit ParticleSimulator(Engine& engine);

    // On enable: takes its place after everything in the step.
    void Add(ParticleSystem& system);
    // On disable.
    void Remove(ParticleSystem& system);
    // The system has work (Play, Emit): it steps from its turn on, until it is idle again.
    void Wake(ParticleSystem& system);

    // Frame hooks the systems take (tests).
    std::size_t RunCount() const { return m_Runs.size(); }

private:
    void Step(ParticleRun& run);
    void Drop(ParticleRun& run);

    Engine& m_Engine;
    std::vector<std::unique_ptr<ParticleRun>> m_Runs; // the newest last
    std::uint64_t m_NextOrder = 0;
};

} // namespace engine
