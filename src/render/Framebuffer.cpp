/*
 * Builds a render target from two renderbuffers attached to one framebuffer object, checking the
 * size first and completeness last. The names sit in owning members as they are made, so a throw
 * partway through the constructor deletes them.
 */
#include "render/Framebuffer.h"

#include "render/GlError.h"
#include "render/RenderError.h"

#include <string>

namespace render
{
namespace
{

// Leaves the new renderbuffer bound. A storage failure is not checked here; the constructor's
// later checks cover it.
GlRenderbuffer MakeRenderbuffer(GLenum format, glm::ivec2 size)
{
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    return GlRenderbuffer(name);
}

} // namespace

Framebuffer::Framebuffer(glm::ivec2 size) : m_Size(size)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // With a driver limit of 16384, a size of 0 x 600 is refused before any GL object is made.
    if (size.x <= 0 || size.y <= 0 || size.x > maxSize || size.y > maxSize)
        throw RenderError("Offscreen framebuffer: size " + std::to_string(size.x) + " x " +
                          std::to_string(size.y) + " is outside 1.." + std::to_string(maxSize) + ".");
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    m_Framebuffer = GlFramebuffer(name);
    m_Color = MakeRenderbuffer(GL_RGBA8, size);
    m_Depth = MakeRenderbuffer(GL_DEPTH_COMPONENT24, size);
    // The attach calls act on whichever framebuffer is bound, so this comes first. It also stays
    // bound after construction.
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer.Name());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color.Name());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth.Name());
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw RenderError("Offscreen framebuffer is incomplete (status " + std::to_string(status) + ").");
    ThrowOnGlError("Creating the offscreen framebuffer");
}

void Framebuffer::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer.Name());
}

} // namespace render
