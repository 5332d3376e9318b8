// Renders the reference scene without a display:
//   cw_render_demo --screenshot out.png [--size 540x960] [--frames 3]

#include "ReferenceScene.h"
#include "render/OffscreenCapture.h"
#include "render/PixelSize.h"
#include "render/RenderError.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace
{

// Returns the exit code so that callers can report and leave in one statement. 2 marks a bad
// command line, 1 a failed render.
int Usage(const char* problem)
{
    std::fprintf(
        stderr, "cw_render_demo: %s\nusage: cw_render_demo --screenshot FILE.png [--size WxH] [--frames N]\n",
        problem);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string path;
    glm::ivec2 size{540, 960};
    int frames = 3;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view argument = argv[i];
        // An option in last place has no value, so it falls through to the final branch and is
        // reported as incomplete.
        const bool hasValue = i + 1 < argc;
        if (argument == "--screenshot" && hasValue)
            path = argv[++i];
        else if (argument == "--size" && hasValue)
        {
            const auto parsed = render::ParseSize(argv[++i]);
            if (!parsed)
                return Usage("--size takes WIDTHxHEIGHT, e.g. 540x960");
            size = *parsed;
        }
        else if (argument == "--frames" && hasValue)
        {
            // atoi gives 0 for text that does not start with a number, so the check below rejects
            // it along with zero and negative counts.
            frames = std::atoi(argv[++i]);
            if (frames < 1)
                return Usage("--frames takes a whole number of at least 1");
        }
        else
            return Usage(("unknown or incomplete argument '" + std::string(argument) + "'").c_str());
    }
    if (path.empty())
        return Usage("--screenshot FILE.png is required");

    try
    {
        // Scene and frame live outside the callback to last across frames: the textures are
        // uploaded once and the frame's memory is reused. The scene's constructor needs a
        // renderer, which first appears as the callback's argument, so it is created on the first
        // call.
        std::unique_ptr<render::demo::ReferenceScene> scene;
        render::RenderFrame frame;
        render::CaptureOffscreen(
            size.x, size.y, frames,
            [&](render::Renderer& renderer, glm::ivec2 viewport, int frameIndex)
            {
                if (!scene)
                    scene = std::make_unique<render::demo::ReferenceScene>(renderer);
                scene->Build(frame, viewport, frameIndex);
                renderer.Draw(frame, viewport);
            },
            path);
    }
    catch (const render::RenderError& error)
    {
        std::fprintf(stderr, "cw_render_demo: %s\n", error.what());
        return 1;
    }
    std::printf("wrote %s (%d x %d, %d frames)\n", path.c_str(), size.x, size.y, frames);
    return 0;
}
