/*
 * Gives GL object names a single owner, with the delete function fixed at compile time through the
 * template argument. Name 0 stands for "owns nothing", so default-built, reset and moved-from
 * holders delete nothing. The Make functions generate a name and hand it straight to a holder.
 */
#pragma once

#include <GLES3/gl3.h>
#include <utility>

namespace render
{

// One GL object name (buffer, texture, ...) owned by its holder: move-only,
// deleted with `Delete` on destruction. Needs the creating context current.
template <void (*Delete)(GLuint)>
class GlObject
{
public:
    GlObject() = default;
    // Takes ownership: the name must not be deleted elsewhere or given to a second holder.
    explicit GlObject(GLuint name) : m_Name(name) {}
    ~GlObject() { Reset(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& other) noexcept : m_Name(std::exchange(other.m_Name, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept
    {
        if (this != &other)
        {
            // The old object is deleted before the new name is taken, or its name would be lost.
            Reset();
            m_Name = std::exchange(other.m_Name, 0);
        }
        return *this;
    }

    GLuint Name() const { return m_Name; }
    void Reset()
    {
        if (m_Name != 0)
            Delete(m_Name);
        // Zeroed so that a second Reset, or the destructor after a Reset, does not delete the name
        // again.
        m_Name = 0;
    }

private:
    GLuint m_Name = 0;
};

namespace gl_detail
{
// GL's delete call takes a count and an array; this wrapper gives it the one-name signature
// GlObject's template parameter requires.
inline void DeleteBuffer(GLuint name)
{
    glDeleteBuffers(1, &name);
}
inline void DeleteVertexArray(GLuint name)
{
    glDeleteVertexArrays(1, &name);
}
inline void DeleteTexture(GLuint name)
{
    glDeleteTextures(1, &name);
}
inline void DeleteFramebuffer(GLuint name)
{
    glDeleteFramebuffers(1, &name);
}
inline void DeleteRenderbuffer(GLuint name)
{
    glDeleteRenderbuffers(1, &name);
}
inline void DeleteProgram(GLuint name)
{
    glDeleteProgram(name);
}
} // namespace gl_detail

using GlBuffer = GlObject<gl_detail::DeleteBuffer>;
using GlVertexArray = GlObject<gl_detail::DeleteVertexArray>;
using GlTexture = GlObject<gl_detail::DeleteTexture>;
using GlFramebuffer = GlObject<gl_detail::DeleteFramebuffer>;
using GlRenderbuffer = GlObject<gl_detail::DeleteRenderbuffer>;
using GlProgram = GlObject<gl_detail::DeleteProgram>;

// Only the name is reserved here; the buffer itself comes into being when it is first bound.
inline GlBuffer MakeBuffer()
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GlBuffer(name);
}
inline GlVertexArray MakeVertexArray()
{
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return GlVertexArray(name);
}
inline GlTexture MakeTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    return GlTexture(name);
}

} // namespace render
