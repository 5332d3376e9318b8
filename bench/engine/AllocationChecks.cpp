/*
 * Counts the heap allocations made by the engine's tweens and routines once they are warmed up.
 * Both checks follow the same order: build a world, run the work uncounted so that first-time
 * storage is already in place, then read the allocation counter around a repeat of that work. The
 * tween check returns the total for one round, the routine check an average per routine and frame.
 */
#include "AllocationChecks.h"

#include "BenchWorld.h"
#include "RoutineResumeBench.h"
#include "common/AllocationCounter.h"

#include <vector>

namespace bench
{

namespace
{
constexpr std::size_t ChurnObjects = 600;

glm::vec3 GetScale(engine::Object& target)
{
    // The cast is unchecked: this accessor pair may only be given to a tween whose target is a
    // GameObject.
    return static_cast<engine::GameObject&>(target).GetTransform().LocalScale();
}
void SetScale(engine::Object& target, glm::vec3 value)
{
    static_cast<engine::GameObject&>(target).GetTransform().SetLocalScale(value);
}

// One round: a tween or delayed call of each kind per object in turn, some
// with delays, loops, eases and completion actions; a few frames; then kills
// of every sort (by target, by handle, with and without completion); then
// frames until everything left has completed.
void ChurnRound(EngineWorld& world, std::vector<engine::Tween>& handles, int& calls)
{
    engine::TweenManager& tweens = world.Engine.Tweens();
    const engine::Action count([&calls] { ++calls; });
    // clear() keeps the capacity, so the caller's reserve still covers the push_backs below and
    // the handle list adds nothing to the count.
    handles.clear();
    for (std::size_t i = 0; i < world.Objects.size(); ++i)
    {
        engine::GameObject& object = *world.Objects[i];
        // Durations run from 0.01 to 0.07 s. The cycles of 7, 13, 3 and 5 share no factor, so
        // across 600 objects each kind of tween meets each duration, both completion choices and
        // each way of being killed.
        const float duration = 0.01f * static_cast<float>(1 + i % 7);
        engine::Tween tween;
        switch (i % 13)
        {
        case 0:
            tween = tweens.Move(object, EndPosition(i), duration).SetEase(engine::Ease::InOutCubic);
            break;
        case 1:
            tween = tweens.MoveX(object, 4.0f, duration).SetDelay(0.005f);
            break;
        case 2:
            tween = tweens.LocalMove(object, EndPosition(i), duration).SetLoops(3, engine::LoopType::Yoyo);
            break;
        case 3:
        {
            const auto points = PathPoints(i);
            tween = tweens.Path(object, points, duration);
            break;
        }
        case 4:
            tween = tweens.Rotate(object, EndRotation(i), duration).SetEase(engine::Ease::OutBack);
            break;
        case 5:
            tween = tweens.LocalRotate(object, EndRotation(i), duration).SetLoops(2);
            break;
        case 6:
            tween = tweens.Scale(object, EndScale(i), duration).SetRealTime();
            break;
        case 7:
            tween = tweens.ShakePosition(object, duration, glm::vec3(0.5f));
            break;
        case 8:
            tween = tweens.ShakeRotation(object, duration, glm::vec3(10.0f), 5, false);
            break;
        case 9:
            tween = tweens.Property(object, &GetScale, &SetScale, EndScale(i), duration);
            break;
        case 10:
            // The callback keeps a raw pointer into world.Floats, so that storage must not move
            // while the tween is alive.
            tween = tweens.Float(StartFloat(i), EndFloat(i), duration,
                                 engine::Callback<float>([slot = &world.Floats[i]](float v) { *slot = v; }),
                                 &object);
            break;
        case 11:
            tween = tweens.DelayedCall(duration, count, false, &object);
            break;
        case 12:
            // Unlike case 11, this call is given no object.
            tween = tweens.DelayedCall(duration, count, true);
            break;
        }
        if (i % 3 == 0)
        {
            tween.OnComplete(count);
        }
        handles.push_back(tween);
    }
    // Stepping first lets the kills below act on tweens that have already been advanced.
    for (int frame = 0; frame < 3; ++frame)
    {
        world.StepTweens();
    }
    for (std::size_t i = 0; i < handles.size(); ++i)
    {
        // Of 600 handles, 120 go to each of the three kills and 240 are left to run out.
        switch (i % 5)
        {
        case 0:
            tweens.KillTweensOf(*world.Objects[i]);
            break;
        case 1:
            handles[i].Kill(true);
            break;
        case 2:
            handles[i].Kill();
            break;
        default:
            break; // left to complete
        }
    }
    // Stops as soon as no tween is active; the cap of 200 frames keeps one that never ends from
    // hanging the benchmark.
    for (int frame = 0; frame < 200 && tweens.ActiveCount() > 0; ++frame)
    {
        world.StepTweens();
    }
}
} // namespace

// Runs three identical rounds on one world and counts only the last. What a round does depends
// only on the object index, so the first two have already made the same demands on any storage
// that is kept for reuse.
std::uint64_t TweenChurnAllocations()
{
    EngineWorld world(ChurnObjects);
    std::vector<engine::Tween> handles;
    // Reserved before counting starts, one handle per object.
    handles.reserve(ChurnObjects);
    int calls = 0;
    ChurnRound(world, handles, calls);
    ChurnRound(world, handles, calls);
    const std::uint64_t before = AllocationCount();
    ChurnRound(world, handles, calls);
    return AllocationCount() - before;
}

double RoutineResumeAllocations()
{
    constexpr std::size_t Routines = 1000;
    constexpr int Frames = 100;
    RoutineWorld world(Routines);
    // These two steps stay outside the count, so work done only when the routines first run is not
    // charged to resuming them.
    world.Step();
    world.Step();
    const std::uint64_t before = AllocationCount();
    for (int frame = 0; frame < Frames; ++frame)
    {
        world.Step();
    }
    // Divides by 1000 * 100 = 100,000, so a single stray allocation shows as 0.00001 rather than
    // vanishing.
    return static_cast<double>(AllocationCount() - before) / static_cast<double>(Routines * Frames);
}

} // namespace bench
