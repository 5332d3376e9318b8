/*
 * Renders frames into a framebuffer without a window and reads the result back as an image or a
 * PNG. Drawing and reading both go through BeginFrame first, so they use the session's own context
 * and framebuffer whatever was bound before.
 */
#include "render/OffscreenCapture.h"

#include "render/FramebufferCapture.h"
#include "render/PngWriter.h"

#include <GLES3/gl3.h>
#include <algorithm>

namespace render
{

OffscreenSession::OffscreenSession(glm::ivec2 size) : m_Context(), m_Framebuffer(size), m_Renderer() {}

void OffscreenSession::BeginFrame()
{
    m_Context.MakeCurrent();
    m_Framebuffer.Bind();
}

void OffscreenSession::Draw(const RenderFrame& frame)
{
    BeginFrame();
    m_Renderer.Draw(frame, Size());
}

void OffscreenSession::Finish()
{
    glFinish();
}

Image OffscreenSession::ReadImage()
{
    BeginFrame();
    return ReadFramebuffer(Size());
}

void OffscreenSession::SavePng(const std::string& path)
{
    WritePng(path, ReadImage());
}

void CaptureOffscreen(int width, int height, int frames, const OffscreenDrawCallback& draw,
                      const std::string& path)
{
    OffscreenSession session({width, height});
    // A count of zero or less still renders one frame, so SavePng has a picture to read.
    for (int frame = 0; frame < std::max(frames, 1); ++frame)
    {
        session.BeginFrame();
        draw(session.GetRenderer(), session.Size(), frame);
    }
    session.SavePng(path);
}

} // namespace render
