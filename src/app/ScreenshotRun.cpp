// The screenshot run: the scene stepped N fixed frames and rendered offscreen
// (EGL without a display), the last frame written as a PNG. Same scene and
// bridge as the desktop run, so a screenshot shows what the window shows.

#include "app/RunModes.h"
#include "app/StartScene.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "render/OffscreenCapture.h"
#include "render/RenderError.h"
#include "render/bridge/SceneRenderer.h"

#include <iostream>
#include <stdexcept>

namespace app
{

namespace
{
constexpr double FixedStep = 1.0 / 60.0;
} // namespace

int RunScreenshot(const Options& options)
{
    const int frames = options.Frames > 0 ? options.Frames : 1;
    try
    {
        engine::Engine engine(options.Seed);
        engine::Input input(engine);
        input.SetScreenSize({options.Width, options.Height});
        BuildStartScene(engine);
        render::bridge::SceneRenderer bridge(engine);

        render::CaptureOffscreen(
            options.Width, options.Height, frames,
            [&](render::Renderer& renderer, glm::ivec2 size, int)
            {
                engine.Frame(FixedStep);
                bridge.Render(renderer, size);
            },
            options.ScreenshotPath);
        engine.NotifyApplicationQuit();
        std::cout << "crumbleworks: wrote " << options.ScreenshotPath << " (" << options.Width << "x"
                  << options.Height << ", " << frames << " frames)\n";
        return 0;
    }
    catch (const render::RenderError& error)
    {
        std::cerr << "crumbleworks: cannot take the screenshot: " << error.what() << "\n";
    }
    catch (const std::runtime_error& error)
    {
        std::cerr << "crumbleworks: " << error.what() << "\n";
    }
    return 1;
}

} // namespace app
