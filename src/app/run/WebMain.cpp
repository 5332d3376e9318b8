// crumbleworks in the browser: the page's canvas and services, the engine,
// the bridge to the renderer, and the browser's animation frame as the frame
// loop. Content is packaged at /assets, the font at its desktop path; the
// data folder is the page's IndexedDB-backed /crumbleworks.

#include "app/run/CommandLine.h"
#include "app/run/FrameEventDelivery.h"
#include "app/run/GamePlatform.h"
#include "app/run/WebStateQuery.h"
#include "app/scene/GameContent.h"
#include "app/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/web/WebPlatform.h"
#include "render/Renderer.h"
#include "render/bridge/SceneRenderer.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace
{

// How often the data folder goes to the browser's storage while playing.
constexpr double SaveIntervalSeconds = 5.0;

EM_JS(void, CwShowFailure, (const char* text), {
    if (Module.crumbleworksFailed)
        Module.crumbleworksFailed(UTF8ToString(text));
});
EM_JS(void, CwFirstFrame, (), {
    if (Module.crumbleworksFirstFrame)
        Module.crumbleworksFirstFrame();
});

// Everything the running game needs, alive until the page goes.
struct WebGame
{
    explicit WebGame(const game::Content& content)
        : Services(Web.Services(), true), Engine(app::Options().Seed), Input(Engine), Bridge(Engine),
          Delivery(Engine, Input)
    {
        app::BuildGameScene(Engine, content);
        Web.Events().SetUrgentHandler([this] { Step(0.0); });
    }

    void Step(double realDelta)
    {
        if (Stopped)
        {
            return;
        }
        Web.Canvas().UpdateSize();
        Web.Events().SetPixelRatio(Web.Canvas().PixelRatio());
        const glm::ivec2 viewport(Web.Canvas().Width(), Web.Canvas().Height());
        Input.SetScreenSize(viewport);
        platform::FrameEvents events;
        Web.Events().PollEvents(events);
        Delivery.Deliver(events);
        Engine.Frame(realDelta);
        State.Follow();
        Bridge.Render(Renderer, viewport);
        SinceSave += realDelta;
        if (Delivery.QuitDelivered())
        {
            Delivery.FinishQuit();
            Stopped = true;
            Web.SaveData();
            return;
        }
        if (SinceSave >= SaveIntervalSeconds || !events.App.empty())
        {
            SinceSave = 0.0;
            Web.SaveData();
        }
    }

    platform::WebPlatform Web; // first: its canvas' GL context is current for the renderer
    app::GamePlatform Services;
    engine::Engine Engine;
    engine::Input Input;
    render::Renderer Renderer;
    render::bridge::SceneRenderer Bridge;
    app::FrameEventDelivery Delivery;
    app::WebStateQuery State;
    double LastTime = -1.0;
    double SinceSave = 0.0;
    bool Stopped = false;
    bool FirstFrameShown = false;
};

EM_BOOL OnAnimationFrame(double timeMs, void* userData)
{
    WebGame& game = *static_cast<WebGame*>(userData);
    const double delta = game.LastTime < 0.0 ? 0.0 : (timeMs - game.LastTime) / 1000.0;
    game.LastTime = timeMs;
    try
    {
        game.Step(delta);
    }
    catch (const std::exception& error)
    {
        game.Web.Log().Error(std::string("the game stopped: ") + error.what());
        CwShowFailure(error.what());
        return false;
    }
    if (!game.FirstFrameShown)
    {
        game.FirstFrameShown = true;
        CwFirstFrame();
    }
    return !game.Stopped;
}

WebGame* RunningGame = nullptr;

} // namespace

// The page's read of the game (Module.crumbleworksState()): JSON, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* CwGameState()
{
    static std::string text;
    text = RunningGame != nullptr ? RunningGame->State.Json(RunningGame->Engine, RunningGame->Input,
                                                            RunningGame->Web.Canvas().PixelRatio())
                                  : std::string("{}");
    return text.c_str();
}

int main()
{
    app::Options options;
    options.AssetsDir = platform::WebPlatform::AssetsFolder;
    const std::optional<game::Content> content = app::LoadGameContent(options.AssetsDir, std::cerr);
    if (!content)
    {
        CwShowFailure("the game's content is broken (see the console)");
        return 1;
    }
    try
    {
        // Lives as long as the page: the animation frames call into it after main returns.
        WebGame* game = new WebGame(*content);
        RunningGame = game;
        emscripten_request_animation_frame_loop(OnAnimationFrame, game);
    }
    catch (const std::exception& error)
    {
        std::cerr << "crumbleworks: " << error.what() << "\n";
        CwShowFailure(error.what());
        return 1;
    }
    return 0;
}
