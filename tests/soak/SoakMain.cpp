// cw_soak: a long headless auto-play that watches for slow growth. It plays
// the real main scene as the headless run builds it (the auto-player taking
// every bonus, buying, travelling), stepped at 60 frames a second of game
// time, and samples the engine's live objects, active tweens and running
// routines every SampleSeconds of game time. At each mark (every
// --mark-hours, and the end) it prints the mean of the samples of the
// --window-hours before it, so one level's build-up, a bonus or a world's
// load does not decide; a window longer than the gap between marks keeps the
// noise down and still shows a steady growth in full. The
// run passes when every count at the last mark is within 5% of the mark
// before it and nothing was logged as an error. Built under AddressSanitizer
// (scripts/soak), LeakSanitizer then checks at exit that the whole game went
// without leaving memory behind.
//
// Usage: cw_soak [--hours H] [--mark-hours M] [--window-hours W] [--seed N] [--assets DIR]
//   defaults: 168 hours (7 days), a mark every 24 hours, a window of 1 hour,
//   seed 1, the checkout's assets folder.

#include "app/autoplay/PlayStats.h"
#include "app/run/GamePlatform.h"
#include "app/scene/GameContent.h"
#include "app/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoading.h"
#include "game/flow/WorldsController.h"
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr double Step = app::FixedStep;
constexpr double SampleSeconds = 10.0;
constexpr double Tolerance = 0.05;

struct Arguments
{
    double Hours = 168.0;
    double MarkHours = 24.0;
    double WindowHours = 1.0;
    std::uint64_t Seed = 1;
    std::string AssetsDir = CW_ASSETS_DIR;
};

std::optional<Arguments> Parse(int argc, char** argv)
{
    Arguments args;
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        if (i + 1 >= argc)
        {
            return std::nullopt;
        }
        const char* value = argv[++i];
        char* end = nullptr;
        if (name == "--hours" || name == "--mark-hours" || name == "--window-hours")
        {
            const double number = std::strtod(value, &end);
            if (*end != '\0' || !(number > 0.0))
            {
                return std::nullopt;
            }
            (name == "--hours"        ? args.Hours
             : name == "--mark-hours" ? args.MarkHours
                                      : args.WindowHours) = number;
        }
        else if (name == "--seed")
        {
            args.Seed = std::strtoull(value, &end, 10);
            if (*end != '\0')
            {
                return std::nullopt;
            }
        }
        else if (name == "--assets")
        {
            args.AssetsDir = value;
        }
        else
        {
            return std::nullopt;
        }
    }
    return args;
}

struct Counts
{
    double Objects = 0.0;
    double Tweens = 0.0;
    double Routines = 0.0;
};

Counts Sample(engine::Engine& engine)
{
    return {static_cast<double>(engine::Object::LiveCount()),
            static_cast<double>(engine.Tweens().ActiveCount()),
            static_cast<double>(engine.Routines().Count())};
}

// Whether `later` is within the tolerance of `earlier` (of the larger of the two).
bool Close(double earlier, double later)
{
    return std::abs(later - earlier) <= Tolerance * std::max(earlier, later);
}

int Soak(const Arguments& args)
{
    const std::optional<game::Content> content = app::LoadGameContent(args.AssetsDir, std::cerr);
    if (!content)
    {
        return 1;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    platform::HeadlessPlatform platform; // a fresh temp data folder: a new game
    std::vector<Counts> marks;
    {
        const app::GamePlatform services(platform.Services(), true);
        engine::Engine engine(args.Seed);
        engine.SceneLoads().SetWaitForBackgroundWork(true);
        engine::Scene& scene = app::BuildGameScene(engine, *content, app::GameSceneOptions::Unattended());
        const app::PlayStats* stats = scene.FindRoot("AutoPlayer")->GetComponent<app::PlayStats>();

        const auto perSample = static_cast<std::int64_t>(std::llround(SampleSeconds / Step));
        const auto total = static_cast<std::int64_t>(std::llround(args.Hours * 3600.0 / Step));
        const auto perMark = static_cast<std::int64_t>(std::llround(args.MarkHours * 3600.0 / Step));
        const auto window = static_cast<std::int64_t>(std::llround(args.WindowHours * 3600.0 / Step));
        // The samples of the last window, oldest first, with their frames.
        std::deque<std::pair<std::int64_t, Counts>> recent;
        for (std::int64_t frame = 1; frame <= total; ++frame)
        {
            platform.Clock().Advance(Step);
            engine.Frame(Step);
            if (frame % perSample == 0)
            {
                recent.emplace_back(frame, Sample(engine));
                while (frame - recent.front().first >= window)
                {
                    recent.pop_front();
                }
            }
            if ((frame % perMark == 0 || frame == total) && !recent.empty())
            {
                Counts mean;
                for (const auto& [at, counts] : recent)
                {
                    mean.Objects += counts.Objects / static_cast<double>(recent.size());
                    mean.Tweens += counts.Tweens / static_cast<double>(recent.size());
                    mean.Routines += counts.Routines / static_cast<double>(recent.size());
                }
                marks.push_back(mean);
                const double span =
                    static_cast<double>(frame - recent.front().first + perSample) * Step / 3600.0;
                const double wall =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
                std::printf("at %.1f h: objects %.1f, tweens %.1f, routines %.1f (mean of the last %.2g h); "
                            "%d levels won, world %d; %.0f s wall\n",
                            engine.GetTime().GameTime() / 3600.0, mean.Objects, mean.Tweens, mean.Routines,
                            span, stats->LevelsPassed(),
                            game::WorldsController::Instance()->CurrentWorldIndex() + 1, wall);
                std::fflush(stdout);
            }
        }
        engine.NotifyApplicationQuit(); // the game saves as it does when closed
    }

    int errors = 0;
    for (const platform::LogLine& line : platform.Log().Lines())
    {
        if (line.Level == platform::LogLevel::Error)
        {
            std::fprintf(stderr, "cw_soak: error logged: %s\n", line.Text.c_str());
            ++errors;
        }
    }
    if (errors > 0)
    {
        return 1;
    }
    if (marks.size() < 2)
    {
        std::printf("soak: one mark only, nothing to compare (give --hours more than --mark-hours)\n");
        return 0;
    }
    const Counts& before = marks[marks.size() - 2];
    const Counts& last = marks.back();
    const bool steady = Close(before.Objects, last.Objects) && Close(before.Tweens, last.Tweens) &&
                        Close(before.Routines, last.Routines);
    std::printf("soak: the last two marks are %s 5%% of each other\n", steady ? "within" : "NOT within");
    return steady ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Arguments> args = Parse(argc, argv);
    if (!args)
    {
        std::fprintf(
            stderr,
            "usage: cw_soak [--hours H] [--mark-hours M] [--window-hours W] [--seed N] [--assets DIR]\n");
        return 2;
    }
    return Soak(*args);
}
