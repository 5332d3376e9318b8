#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace render
{

// A GL ES 3.0 context the renderer can draw with. The renderer itself never
// asks for one: it draws with whatever context is current, so a window context
// (SDL) and the offscreen EGL context are interchangeable.
class IGlContext
{
public:
    virtual ~IGlContext() = default;

    // Makes this context current on the calling thread.
    virtual void MakeCurrent() = 0;
    // Shows the default framebuffer (a no-op for offscreen contexts).
    virtual void Present() = 0;
    // Size in pixels of the default framebuffer; (0, 0) when there is none.
    virtual glm::ivec2 DrawableSize() const = 0;
    // GL_RENDERER and GL_VERSION, for logs and benchmark reports.
    virtual std::string Describe() const = 0;
};

} // namespace render
