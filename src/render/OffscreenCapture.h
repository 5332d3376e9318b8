#pragma once

// Rendering without a display, for --screenshot, tests and benchmarks.
//  - OffscreenSession: an EGL offscreen context, a Renderer and a framebuffer
//    of a fixed size; draw frames into it, read them back, save PNGs.
//  - CaptureOffscreen: the one-call form: render N frames, save the last.

#include "render/EglOffscreenContext.h"
#include "render/Framebuffer.h"
#include "render/Image.h"
#include "render/Renderer.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace render
{

class OffscreenSession
{
public:
    // Throws RenderError when no EGL context can be made or the size is refused.
    explicit OffscreenSession(glm::ivec2 size);

    Renderer& GetRenderer() { return m_Renderer; }
    glm::ivec2 Size() const { return m_Framebuffer.Size(); }
    // GL_RENDERER / GL_VERSION of the context, e.g. "llvmpipe (LLVM 15.0.6, 256 bits) / OpenGL ES 3.2 Mesa".
    std::string Describe() const { return m_Context.Describe(); }

    // Makes the context current and binds the framebuffer; call before drawing.
    void BeginFrame();
    // BeginFrame, then Renderer::Draw over the whole framebuffer.
    void Draw(const RenderFrame& frame);
    // Blocks until the GPU (or the software rasterizer) has finished the frame.
    void Finish();
    Image ReadImage();
    void SavePng(const std::string& path);

private:
    // Order matters: the context outlives every GL object below it.
    EglOffscreenContext m_Context;
    Framebuffer m_Framebuffer;
    Renderer m_Renderer;
};

// Draws one frame with the renderer; the framebuffer is bound and sized `size`.
// Upload textures on frame 0 (they live until the capture ends).
using OffscreenDrawCallback = std::function<void(Renderer& renderer, glm::ivec2 size, int frameIndex)>;

// Renders `frames` frames (at least 1) of `width` x `height` without a display
// and writes the last one to `path` as a PNG. Throws RenderError on failure.
void CaptureOffscreen(int width, int height, int frames, const OffscreenDrawCallback& draw,
                      const std::string& path);

} // namespace render
