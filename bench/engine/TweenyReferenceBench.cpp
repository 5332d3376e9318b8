// The reference for tween stepping: the packaged tweeny library on the same
// workload as BM_EngineTweenStep/10000.
//
// What makes it the same work:
// - the same number of tweens, the same split over kinds, the same start and
//   end values, the same 60 s length, 1 ms steps and out-quad easing;
// - the same value arity: 3 floats for position and scale, 4 for a rotation,
//   1 for a float, and a path as one multi-point tween through the same
//   points with segment lengths in proportion to distance (constant speed);
// - each step writes the value into a target of the same kind through the
//   tween's onStep callback: a pose struct standing in for the transform
//   (one per tween, like the engine's one object per tween) or a float slot.
//   tweeny blends a rotation component-wise, so its callback normalises the
//   quaternion to keep it a rotation, the cheapest valid form (the engine
//   does a full slerp, which costs more).
// tweeny keeps each value arity in a vector of its own type, its natural use
// (and an easy one for the branch predictor); the engine steps all kinds
// interleaved in one list, as a game makes them.

#include "BenchWorld.h"

#include <cstdint> // tweeny 3 uses the fixed-width types without including this
#include <tweeny/tweeny.h>

#include <benchmark/benchmark.h>

#include <memory>

#include <cmath>
#include <vector>

namespace
{

struct Pose
{
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};
};

using Vec3Tween = tweeny::tween<float, float, float>;
using QuatTween = tweeny::tween<float, float, float, float>;
using FloatTween = tweeny::tween<float>;

constexpr int StepMilliseconds = static_cast<int>(bench::StepSeconds * 1000.0f + 0.5f);
constexpr int TweenMilliseconds = static_cast<int>(bench::TweenSeconds * 1000.0f + 0.5f);

struct TweenyWorld
{
    std::vector<Pose> Poses;
    std::vector<float> Floats;
    std::vector<Vec3Tween> Vec3s; // position, path, scale
    std::vector<QuatTween> Quats;
    std::vector<FloatTween> FloatTweens;

    explicit TweenyWorld(std::size_t count)
    {
        Poses.resize(count);
        Floats.resize(count);
        for (std::size_t i = 0; i < count; ++i)
        {
            Pose& pose = Poses[i];
            pose.Position = bench::StartPosition(i);
            pose.Rotation = bench::StartRotation(i);
            const auto writePosition = [&pose](float x, float y, float z)
            {
                pose.Position = glm::vec3(x, y, z);
                return false;
            };
            switch (bench::KindOf(i))
            {
            case bench::MixedKind::Position:
            {
                const glm::vec3 a = pose.Position;
                const glm::vec3 b = bench::EndPosition(i);
                Vec3s.push_back(tweeny::from(a.x, a.y, a.z)
                                    .to(b.x, b.y, b.z)
                                    .during(TweenMilliseconds)
                                    .via(tweeny::easing::quadraticOut)
                                    .onStep(writePosition));
                break;
            }
            case bench::MixedKind::Path:
            {
                const glm::vec3 a = pose.Position;
                const auto points = bench::PathPoints(i);
                float total = 0.0f;
                glm::vec3 previous = a;
                for (const glm::vec3& p : points)
                {
                    total += glm::length(p - previous);
                    previous = p;
                }
                auto tween = tweeny::from(a.x, a.y, a.z);
                previous = a;
                int used = 0;
                for (std::size_t k = 0; k < points.size(); ++k)
                {
                    const glm::vec3& p = points[k];
                    const int ms = k + 1 == points.size()
                                       ? TweenMilliseconds - used
                                       : static_cast<int>(std::lround(TweenMilliseconds *
                                                                      glm::length(p - previous) / total));
                    used += ms;
                    tween.to(p.x, p.y, p.z).during(ms).via(tweeny::easing::quadraticOut);
                    previous = p;
                }
                tween.onStep(writePosition);
                Vec3s.push_back(std::move(tween));
                break;
            }
            case bench::MixedKind::Rotation:
            {
                const glm::quat a = pose.Rotation;
                glm::quat b = bench::EndRotation(i);
                if (glm::dot(a, b) < 0.0f)
                {
                    b = -b; // the shortest way round, as the engine does
                }
                Quats.push_back(tweeny::from(a.w, a.x, a.y, a.z)
                                    .to(b.w, b.x, b.y, b.z)
                                    .during(TweenMilliseconds)
                                    .via(tweeny::easing::quadraticOut)
                                    .onStep(
                                        [&pose](float w, float x, float y, float z)
                                        {
                                            pose.Rotation = glm::normalize(glm::quat(w, x, y, z));
                                            return false;
                                        }));
                break;
            }
            case bench::MixedKind::Scale:
            {
                const glm::vec3 a = pose.Scale;
                const glm::vec3 b = bench::EndScale(i);
                Vec3s.push_back(tweeny::from(a.x, a.y, a.z)
                                    .to(b.x, b.y, b.z)
                                    .during(TweenMilliseconds)
                                    .via(tweeny::easing::quadraticOut)
                                    .onStep(
                                        [&pose](float x, float y, float z)
                                        {
                                            pose.Scale = glm::vec3(x, y, z);
                                            return false;
                                        }));
                break;
            }
            case bench::MixedKind::Float:
                FloatTweens.push_back(tweeny::from(bench::StartFloat(i))
                                          .to(bench::EndFloat(i))
                                          .during(TweenMilliseconds)
                                          .via(tweeny::easing::quadraticOut)
                                          .onStep(
                                              [slot = &Floats[i]](float value)
                                              {
                                                  *slot = value;
                                                  return false;
                                              }));
                break;
            }
        }
    }

    void Step()
    {
        for (Vec3Tween& tween : Vec3s)
        {
            tween.step(StepMilliseconds);
        }
        for (QuatTween& tween : Quats)
        {
            tween.step(StepMilliseconds);
        }
        for (FloatTween& tween : FloatTweens)
        {
            tween.step(StepMilliseconds);
        }
    }

    bool AnyEnded() const
    {
        for (const Vec3Tween& tween : Vec3s)
        {
            if (tween.progress() >= 1.0f)
            {
                return true;
            }
        }
        return false;
    }
};

void BM_TweenyStep(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    auto world = std::make_unique<TweenyWorld>(count);
    world->Step();
    long steps = 0;
    for (auto _ : state)
    {
        if (++steps == bench::RoundSteps) // as the engine's run: fresh tweens before any ends
        {
            state.PauseTiming();
            world = std::make_unique<TweenyWorld>(count);
            world->Step();
            steps = 0;
            state.ResumeTiming();
        }
        world->Step();
    }
    benchmark::DoNotOptimize(world->Poses.data());
    benchmark::DoNotOptimize(world->Floats.data());
    if (world->AnyEnded())
    {
        state.SkipWithError("tweens ended during the run; lengthen them");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_TweenyStep)->Arg(10000)->Repetitions(5);

} // namespace
