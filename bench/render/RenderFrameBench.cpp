// Frame time of the reference scene at 540 x 960 on Mesa's software renderer,
// against the 16.7 ms a 60 Hz frame has. Prints the goal line
//   goal render_frame_llvmpipe: <ms / 16.7> (goal <= 1.00) met|missed

#include "ReferenceScene.h"
#include "render/OffscreenCapture.h"
#include "render/RenderError.h"

#include "common/GoalReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace
{

constexpr glm::ivec2 ScreenSize{540, 960};
constexpr double FrameBudgetMs = 1000.0 / 60.0;
const char* const FrameBenchName = "BM_RenderReferenceFrame";

std::unique_ptr<render::OffscreenSession> g_Session;
std::unique_ptr<render::demo::ReferenceScene> g_Scene;

// Drawing plus glFinish, so the software rasterizer's work is counted; building
// the frame description is the engine's cost and stays outside the timing.
void BM_RenderReferenceFrame(benchmark::State& state)
{
    render::RenderFrame frame;
    int frameIndex = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        g_Scene->Build(frame, ScreenSize, frameIndex++);
        state.ResumeTiming();
        g_Session->Draw(frame);
        g_Session->Finish();
    }
    const render::Renderer::Stats stats = g_Session->GetRenderer().LastStats();
    state.counters["meshes"] = stats.MeshInstances;
    state.counters["ui_quads"] = stats.UiQuads;
    state.counters["world_quads"] = stats.WorldQuads;
    state.counters["draw_calls"] = stats.DrawCalls;
}
BENCHMARK(BM_RenderReferenceFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building the frame description on the CPU, for scale.
void BM_BuildReferenceFrame(benchmark::State& state)
{
    render::RenderFrame frame;
    int frameIndex = 0;
    for (auto _ : state)
    {
        g_Scene->Build(frame, ScreenSize, frameIndex++);
        benchmark::DoNotOptimize(frame.Meshes.data());
    }
}
BENCHMARK(BM_BuildReferenceFrame)->Unit(benchmark::kMicrosecond);

// The frame's layers alone (0 meshes, 1 world quads, 2 UI), to see where the time goes.
void BM_RenderReferenceLayer(benchmark::State& state)
{
    render::RenderFrame frame;
    g_Scene->Build(frame, ScreenSize, 0);
    if (state.range(0) != 0)
        frame.Meshes.clear();
    if (state.range(0) != 1)
        frame.WorldQuads.clear();
    if (state.range(0) != 2)
        frame.UiQuads.clear();
    for (auto _ : state)
    {
        g_Session->Draw(frame);
        g_Session->Finish();
    }
}
BENCHMARK(BM_RenderReferenceLayer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("EGL_PLATFORM", "surfaceless", 0);
    benchmark::Initialize(&argc, argv);
    std::string renderer;
    try
    {
        g_Session = std::make_unique<render::OffscreenSession>(ScreenSize);
        g_Scene = std::make_unique<render::demo::ReferenceScene>(g_Session->GetRenderer());
        renderer = g_Session->Describe();
    }
    catch (const render::RenderError& error)
    {
        std::fprintf(stderr, "cw_render_bench: %s\n", error.what());
        std::printf("goal render_frame_llvmpipe: none (goal <= 1.00) missed\n");
        return 1;
    }
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_Scene.reset();
    g_Session.reset();
    benchmark::Shutdown();

    const std::optional<double> frameNs = reporter.RealTime(FrameBenchName);
    if (!frameNs)
        return 0; // filtered out with --benchmark_filter
    const double frameMs = *frameNs / 1e6;
    const double ratio = frameMs / FrameBudgetMs;
    std::printf("render_frame_llvmpipe: %.2f ms a frame at %d x %d on %s\n", frameMs, ScreenSize.x,
                ScreenSize.y, renderer.c_str());
    std::printf("goal render_frame_llvmpipe: %.2f (goal <= 1.00) %s\n", ratio,
                ratio <= 1.0 ? "met" : "missed");
    return 0;
}
