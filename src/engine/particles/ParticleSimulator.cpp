#include "engine/particles/ParticleSimulator.h"

#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace engine
{

namespace
{
// Takes the system out of the run's busy list; the step in progress keeps its place.
void Unbusy(ParticleRun& run, ParticleSystem* system)
{
    const auto at = std::find(run.Busy.begin(), run.Busy.end(), system);
    if (at == run.Busy.end())
    {
        return;
    }
    const auto index = static_cast<std::size_t>(at - run.Busy.begin());
    run.Busy.erase(at);
    if (index < run.Next)
    {
        --run.Next;
    }
}
} // namespace

ParticleSimulator::ParticleSimulator(Engine& engine) : m_Engine(engine) {}

void ParticleSimulator::Add(ParticleSystem& system)
{
    if (system.m_Run != nullptr)
    {
        return;
    }
    ParticleRun* run = m_Runs.empty() ? nullptr : m_Runs.back().get();
    if (run == nullptr || !m_Engine.IsLastFrameHook(FramePhase::LateUpdate, run->Hook))
    {
        auto fresh = std::make_unique<ParticleRun>();
        run = fresh.get();
        run->Hook = Action([this, run] { Step(*run); });
        m_Runs.push_back(std::move(fresh));
        m_Engine.AddFrameHook(FramePhase::LateUpdate, run->Hook);
    }
    ++run->Members;
    system.m_Run = run;
    system.m_Order = m_NextOrder++;
    if (system.HasWork())
    {
        Wake(system);
    }
}

void ParticleSimulator::Remove(ParticleSystem& system)
{
    ParticleRun* run = system.m_Run;
    if (run == nullptr)
    {
        return;
    }
    if (system.m_Busy)
    {
        Unbusy(*run, &system);
        system.m_Busy = false;
    }
    system.m_Run = nullptr;
    if (--run->Members == 0 && !run->Stepping)
    {
        Drop(*run);
    }
}

void ParticleSimulator::Wake(ParticleSystem& system)
{
    ParticleRun* run = system.m_Run;
    if (run == nullptr || system.m_Busy)
    {
        return;
    }
    system.m_Busy = true;
    // In enable order; mostly the newest, so sought from the back.
    auto at = run->Busy.end();
    while (at != run->Busy.begin() && (*(at - 1))->m_Order > system.m_Order)
    {
        --at;
    }
    const auto index = static_cast<std::size_t>(at - run->Busy.begin());
    run->Busy.insert(at, &system);
    if (index < run->Next)
    {
        ++run->Next; // its turn in this step has passed: from the next frame
    }
}

void ParticleSimulator::Step(ParticleRun& run)
{
    run.Stepping = true;
    for (run.Next = 0; run.Next < run.Busy.size();)
    {
        ParticleSystem* system = run.Busy[run.Next++];
        system->OnLateUpdate();
        if (system->m_Busy && system->m_Run == &run && !system->HasWork())
        {
            Unbusy(run, system); // idle: out of the step until it has work again
            system->m_Busy = false;
        }
    }
    run.Stepping = false;
    if (run.Members == 0)
    {
        Drop(run);
    }
}

void ParticleSimulator::Drop(ParticleRun& run)
{
    m_Engine.RemoveFrameHook(FramePhase::LateUpdate, run.Hook);
    const auto at = std::find_if(m_Runs.begin(), m_Runs.end(),
                                 [&run](const std::unique_ptr<ParticleRun>& r) { return r.get() == &run; });
    m_Runs.erase(at); // the hook in progress is the engine's copy: this one may go
}

} // namespace engine
