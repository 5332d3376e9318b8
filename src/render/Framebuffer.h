#pragma once

#include "render/GlObject.h"

#include <glm/vec2.hpp>

namespace render
{

// An offscreen render target: RGBA8 colour and 24-bit depth renderbuffers.
// Move-only; needs its GL context current for its whole life.
class Framebuffer
{
public:
    // Throws RenderError when the size is not positive or the driver refuses it.
    explicit Framebuffer(glm::ivec2 size);

    // Binds it for drawing and reading; Renderer::Draw then draws into it.
    void Bind() const;
    glm::ivec2 Size() const { return m_Size; }

private:
    glm::ivec2 m_Size;
    GlFramebuffer m_Framebuffer;
    GlRenderbuffer m_Color;
    GlRenderbuffer m_Depth;
};

} // namespace render
