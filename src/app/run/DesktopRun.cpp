// The desktop run: the SDL window and its GL context, the engine, the bridge
// from the engine's scenes to the renderer, and the frame loop that joins them.
// Where SDL finds no display (no X11 or Wayland session), the game plays
// headless instead, so the plain command still shows the game at work.

#include "app/run/RunModes.h"

#include "app/run/DataFolderGuard.h"

#include "app/run/FrameEventDelivery.h"
#include "app/run/GamePlatform.h"
#include "app/run/WindowPacing.h"
#include "app/scene/GameContent.h"
#include "app/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/common/ProcessUptime.h"
#include "platform/sdl/SdlDataFolder.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlSubsystem.h"
#include "render/RenderError.h"
#include "render/Renderer.h"
#include "render/bridge/SceneRenderer.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace app
{

namespace
{
// How long the start took, from the process's start to the first frame on
// screen: one line in the log (the start-up time benchmark reads it).
void LogFirstFrame(platform::ILog& log)
{
    if (const std::optional<double> seconds = platform::SecondsSinceProcessStart())
    {
        char line[64];
        std::snprintf(line, sizeof line, "first frame shown %.3f s after the start", *seconds);
        log.Info(line);
    }
}
} // namespace

int RunDesktop(const Options& options)
{
    const std::optional<game::Content> content = LoadGameContent(options.AssetsDir, std::cerr);
    if (!content)
    {
        return 1; // broken content: said why, and no window opened
    }
    std::optional<platform::SdlDisplayVideo> video; // held open for the window, so SDL starts video once
    try
    {
        video.emplace();
    }
    catch (const std::runtime_error& error)
    {
        std::cerr << "crumbleworks: no display to open the window on (" << error.what() << "); playing "
                  << NoDisplaySeconds / 60.0 << " game-minutes headless with the auto-player instead\n";
        Options headless = options;
        headless.Mode = options.Frames > 0 ? RunMode::Headless : RunMode::Autoplay;
        headless.Seconds = options.Frames > 0 ? 0.0 : NoDisplaySeconds;
        return RunHeadless(headless, std::cout, std::cerr, TerminalProgress());
    }
    try
    {
        // One game per data folder: a second window on it stops before it opens.
        const std::optional<platform::DataFolderLock> lock =
            LockDataFolder(platform::SdlDataFolder::Resolve(options.DataDir), std::cerr);
        if (!lock)
        {
            return ExitFolderInUse;
        }
        platform::SdlPlatformOptions platformOptions;
        platformOptions.DataDir = options.DataDir;
        platformOptions.AssetsFolder = options.AssetsDir;
        platformOptions.Window.Width = options.Width;
        platformOptions.Window.Height = options.Height;
        platform::SdlPlatform sdl(platformOptions);
        const GamePlatform services(sdl.Services());

        engine::Engine engine(options.Seed);
        engine::Input input(engine); // applies what Feed got at the frame's Input step
        BuildGameScene(engine, *content);

        render::Renderer renderer; // draws with the window's context, current since SdlPlatform
        render::bridge::SceneRenderer bridge(engine);

        FrameEventDelivery delivery(engine, input);
        WindowPacing pacing;
        bool exposed = false; // the picture was lost while asleep
        double waited = 0.0;  // the idle wait asked for before this frame
        int frames = 0;
        sdl.Loop().Run(
            [&](double realDelta, const platform::FrameEvents& events)
            {
                const platform::PixelSize drawable = sdl.Window().DrawableSize();
                const glm::ivec2 viewport(drawable.Width, drawable.Height);
                input.SetScreenSize(viewport); // canvases and taps follow the window's size
                // After an idle wait the game steps the whole wait (a longer
                // frame is a stall: capped as ever), in frames no longer than
                // the cap; the last one gets the events that ended the wait.
                double delta = realDelta;
                if (waited > 0.0)
                {
                    const double cap = engine.GetTime().MaximumDeltaTime();
                    const double elapsed = cap > 0.0 ? std::min(realDelta, waited + cap) : realDelta;
                    const int steps = WindowPacing::CatchUpSteps(elapsed, cap);
                    delta = elapsed / steps;
                    for (int i = 1; i < steps; ++i)
                    {
                        engine.Frame(delta);
                    }
                    waited = 0.0;
                }
                delivery.Deliver(events);
                // Paused: asleep until the next event, nothing stepped or drawn.
                const bool paused = sdl.Events().Paused() && !delivery.QuitDelivered();
                sdl.Loop().SetAsleep(paused);
                if (paused)
                {
                    exposed = exposed || events.Exposed; // shown again: the picture is drawn anew
                    pacing.Count(false, false);
                    return true;
                }
                engine.Frame(delta);

                const bool changed = bridge.Prepare(renderer, viewport);
                const bool draw = pacing.ShouldDraw(changed) || frames == 0 || events.Exposed || exposed;
                exposed = false;
                if (draw)
                {
                    bridge.Draw(renderer, viewport);
                    sdl.Window().SwapBuffers();
                }
                pacing.Count(true, draw);
                const bool touched = input.TouchCount() > 0 || !events.Input.empty();
                sdl.Loop().SetTargetFrameRate(
                    pacing.FrameRate(engine.GetTime().TargetFrameRate(), touched, bridge.UiChanged()));
                // A still screen: wait for events until the engine's next work.
                waited = pacing.IdleWait(engine.SecondsUntilWork(), draw, touched);
                sdl.Loop().WaitForEvents(waited);
                if (frames == 0)
                {
                    LogFirstFrame(sdl.Log());
                }
                ++frames;
                return options.Frames == 0 || frames < options.Frames;
            });
        delivery.FinishQuit(); // --frames ran out: the game still gets to save
        sdl.Preferences().Flush();
        return 0;
    }
    catch (const render::RenderError& error)
    {
        std::cerr << "crumbleworks: the renderer failed: " << error.what() << "\n";
    }
    catch (const std::runtime_error& error)
    {
        std::cerr << "crumbleworks: " << error.what() << "\n";
    }
    return 1;
}

} // namespace app
