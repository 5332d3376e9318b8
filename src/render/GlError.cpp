/*
 * Turns GL's error flags into a RenderError that carries the step's name.
 */
#include "render/GlError.h"

#include "render/RenderError.h"

#include <GLES3/gl3.h>

namespace render
{
namespace
{

// Unlisted codes are shown as decimal numbers.
std::string GlErrorName(GLenum code)
{
    switch (code)
    {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "GL error " + std::to_string(code);
    }
}

} // namespace

// Only the first flag read is named in the message; the others are cleared and dropped. Needs a
// current context, and returns without throwing when no flag is set.
void ThrowOnGlError(const std::string& step)
{
    const GLenum first = glGetError();
    if (first == GL_NO_ERROR)
        return;
    // Drain the remaining flags so the next check reports only its own step.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    throw RenderError(step + " failed: " + GlErrorName(first));
}

} // namespace render
