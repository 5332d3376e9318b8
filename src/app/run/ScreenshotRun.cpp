// The screenshot run: the scene stepped N fixed frames and rendered offscreen
// (EGL without a display), the last frame written as a PNG. Same scene and
// bridge as the desktop run, so a screenshot shows what the window shows; the
// game runs on the headless platform (a temp data folder unless --data-dir,
// clocks that follow the frames) with the auto-player, and world scenes load
// within a frame, so the same options give the same picture.

#include "app/run/GamePlatform.h"
#include "app/run/HeadlessServices.h"
#include "app/run/RunModes.h"

#include "app/run/DataFolderGuard.h"
#include "app/run/OutputTarget.h"
#include "app/scene/GameContent.h"
#include "app/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneLoading.h"
#include "render/OffscreenCapture.h"
#include "render/RenderError.h"
#include "render/bridge/SceneRenderer.h"

#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace app
{

int RunScreenshot(const Options& options)
{
    if (const std::string problem = CheckOutputTarget(options.ScreenshotPath, options.DataDir);
        !problem.empty())
    {
        std::cerr << "crumbleworks: --screenshot: " << problem << "\n";
        return 2;
    }
    const int frames = options.Frames > 0 ? options.Frames : 1;
    const std::optional<game::Content> content = LoadGameContent(options.AssetsDir, std::cerr);
    if (!content)
    {
        return 1;
    }
    try
    {
        const std::unique_ptr<platform::HeadlessPlatform> headless = MakeHeadlessPlatform(options.DataDir);
        std::optional<platform::DataFolderLock> lock;
        if (!options.DataDir.empty())
        {
            lock = LockDataFolder(headless->DataFolder(), std::cerr);
            if (!lock)
            {
                return ExitFolderInUse;
            }
        }
        const GamePlatform services(headless->Services());
        engine::Engine engine(options.Seed);
        engine.SceneLoads().SetWaitForBackgroundWork(true);
        engine::Input input(engine);
        input.SetScreenSize({options.Width, options.Height});
        BuildGameScene(engine, *content, GameSceneOptions::Unattended(options.Pose));
        render::bridge::SceneRenderer bridge(engine);

        render::CaptureOffscreen(
            options.Width, options.Height, frames,
            [&](render::Renderer& renderer, glm::ivec2 size, int)
            {
                headless->Clock().Advance(FixedStep);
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
