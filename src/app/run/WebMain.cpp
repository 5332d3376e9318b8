// crumbleworks in the browser: the page's canvas and services, the engine,
// the bridge to the renderer, and the browser's animation frame as the frame
// loop. Content is packaged at /assets, the font at its desktop path; the
// sounds are made into /assets/sounds right after the first frame (smaller
// than downloading them); the data folder is the page's IndexedDB-backed /crumbleworks.
// A lost GL context pauses the drawing; once restored, the renderer and the
// bridge (with every texture, buffer, shader and atlas) are made again.

#include "app/run/CommandLine.h"
#include "app/run/FrameEventDelivery.h"
#include "app/run/GamePlatform.h"
#include "app/run/WebStateQuery.h"
#include "app/run/WindowPacing.h"
#include "app/scene/GameContent.h"
#include "app/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/content/SoundBank.h"
#include "platform/web/WebPlatform.h"
#include "render/Renderer.h"
#include "render/bridge/SceneRenderer.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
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
// A step of the start in the page's performance timeline (the browser's profiler shows it).
EM_JS(void, CwMark, (const char* name), { performance.mark(UTF8ToString(name)); });
// The game ended by its own exit (the exit dialog): the page closes or says so.
EM_JS(void, CwExited, (), {
    if (Module.crumbleworksExited)
        Module.crumbleworksExited();
});

// The game's sounds, in the folder of the packaged assets where it loads them
// from. Made once the first frame is up; the clips load before that.
constexpr const char* SoundFolder = "sounds";

// The scene loads only the sounds that are there: each is an empty file until it is made.
void ExpectSoundFiles(platform::WebAudio& audio)
{
    const std::filesystem::path folder =
        std::filesystem::path(platform::WebPlatform::AssetsFolder) / SoundFolder;
    std::filesystem::create_directories(folder);
    for (const std::string& name : game::SoundFileNames())
    {
        std::ofstream(folder / name, std::ios::binary);
        audio.ExpectFile(std::string(SoundFolder) + "/" + name);
    }
}

void MakeSoundFiles(platform::WebAudio& audio)
{
    const std::filesystem::path folder =
        std::filesystem::path(platform::WebPlatform::AssetsFolder) / SoundFolder;
    std::filesystem::create_directories(folder);
    for (const game::SoundFile& sound : game::MakeSounds())
    {
        {
            std::ofstream out(folder / sound.Name, std::ios::binary);
            out.write(sound.Bytes.data(), static_cast<std::streamsize>(sound.Bytes.size()));
            if (!out)
            {
                throw std::runtime_error("cannot make the sound " + sound.Name);
            }
        }
        audio.FileReady(std::string(SoundFolder) + "/" + sound.Name);
    }
}

EM_BOOL OnAnimationFrame(double timeMs, void* userData);

// Everything the running game needs, alive until the page goes.
struct WebGame
{
    explicit WebGame(const game::Content& content)
        : Services(Web.Services(), true), Engine(app::Options().Seed), Input(Engine),
          Renderer(std::make_unique<render::Renderer>()),
          Bridge(std::make_unique<render::bridge::SceneRenderer>(Engine)), Delivery(Engine, Input),
          Pacing(false, nullptr)
    {
        ExpectSoundFiles(Web.Audio());
        app::BuildGameScene(Engine, content);
        Web.Events().SetUrgentHandler([this] { Step(0.0); });
        Web.Events().SetResumeHandler([this] { Wake(); });
    }

    // The page is shown again: the animation frames, stopped while it was
    // hidden, start again; the first one steps no time.
    void Wake()
    {
        if (Asleep && !Stopped)
        {
            Asleep = false;
            LastTime = -1.0;
            SinceStep = 0.0;
            MustDraw = true;
            emscripten_request_animation_frame_loop(OnAnimationFrame, this);
        }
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
        Draw(viewport);
        const bool touched = Input.TouchCount() > 0 || !events.Input.empty();
        FrameRate = Pacing.FrameRate(Engine.GetTime().TargetFrameRate(), touched, Bridge->UiChanged());
        SinceSave += realDelta;
        if (Delivery.QuitDelivered())
        {
            Delivery.FinishQuit();
            Stopped = true;
            Web.SaveData();
            if (Web.App().QuitRequested())
            {
                CwExited();
            }
            return;
        }
        if (SinceSave >= SaveIntervalSeconds || !events.App.empty())
        {
            SinceSave = 0.0;
            Web.SaveData();
        }
    }

    void Draw(glm::ivec2 viewport)
    {
        if (Web.Canvas().Lost())
        {
            return;
        }
        if (Web.Canvas().TakeRestored())
        {
            // The old objects name GL resources of the lost context: gone with them.
            Bridge.reset();
            Renderer.reset();
            while (glGetError() != GL_NO_ERROR)
            {
                // deleting the lost context's objects is refused; the new renderer starts clean
            }
            Renderer = std::make_unique<render::Renderer>();
            Bridge = std::make_unique<render::bridge::SceneRenderer>(Engine);
            Web.Log().Info("the GL context came back: every GL resource was made again");
            MustDraw = true;
        }
        // Only a changed picture is drawn: the canvas keeps showing the last one.
        if (Bridge->Prepare(*Renderer, viewport) || MustDraw)
        {
            Bridge->Draw(*Renderer, viewport);
            MustDraw = false;
        }
    }

    platform::WebPlatform Web; // first: its canvas' GL context is current for the renderer
    app::GamePlatform Services;
    engine::Engine Engine;
    engine::Input Input;
    std::unique_ptr<render::Renderer> Renderer;
    std::unique_ptr<render::bridge::SceneRenderer> Bridge;
    app::FrameEventDelivery Delivery;
    app::WebStateQuery State;
    app::WindowPacing Pacing;
    double LastTime = -1.0;
    double SinceSave = 0.0;
    double SinceStep = 0.0; // real time the animation frames skipped at a calm rate
    int FrameRate = 60;
    bool Stopped = false;
    bool FirstFrameShown = false;
    bool SoundsMade = false;
    bool Asleep = false; // hidden: no animation frames until Wake
    bool MustDraw = true;
};

// Half a display refresh: a calm rate steps on the animation frame that is
// nearest its period.
constexpr double FrameSlack = 0.5 / 60.0;

EM_BOOL OnAnimationFrame(double timeMs, void* userData)
{
    WebGame& game = *static_cast<WebGame*>(userData);
    if (game.Web.Events().Paused())
    {
        game.Asleep = true; // hidden: the loop stops (the pause was handled at once)
        return false;
    }
    const bool first = game.LastTime < 0.0; // of the page, or since it was shown again
    const double delta = first ? 0.0 : (timeMs - game.LastTime) / 1000.0;
    game.LastTime = timeMs;
    game.SinceStep += delta;
    if (!first && game.FrameRate > 0 && game.SinceStep + FrameSlack < 1.0 / game.FrameRate)
    {
        return true; // a calm rate: this animation frame is skipped
    }
    const double stepped = game.SinceStep;
    game.SinceStep = 0.0;
    try
    {
        game.Step(stepped);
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
    else if (!game.SoundsMade)
    {
        game.SoundsMade = true;
        try
        {
            MakeSoundFiles(game.Web.Audio());
            CwMark("crumbleworks-sounds-made");
        }
        catch (const std::exception& error)
        {
            game.Web.Log().Error(std::string("the game plays without sound: ") + error.what());
        }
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
        CwMark("crumbleworks-content-read");
        WebGame* game = new WebGame(*content);
        CwMark("crumbleworks-scene-built");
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
