#pragma once
// N routines on one component, each resuming once a frame.

#include "BenchWorld.h"

#include "engine/routine/Waits.h"

#include <cstdint>

namespace bench
{

class RoutineHost : public engine::Component
{
};

struct RoutineWorld
{
    engine::Engine Engine;
    RoutineHost* Host = nullptr;
    std::uint64_t Resumes = 0;

    // inlineAwaits: each routine awaits an inline routine every frame (a hand-over each way).
    explicit RoutineWorld(std::size_t routines, bool inlineAwaits = false);
    // Advances the clock one step and resumes the due routines, nothing else of the frame.
    void Step()
    {
        Engine.GetTime().BeginFrame(StepSeconds);
        Engine.Routines().ResumeDue();
    }
};

} // namespace bench
