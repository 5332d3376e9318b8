#pragma once

#include "render/GlObject.h"

#include <string>

namespace render
{

// A linked GLSL ES 3.00 program. Construction compiles both stages and links
// them; a failure throws RenderError with the program's name, the stage and the
// driver's log, e.g. "Shader 'quad': fragment stage does not compile: ...".
class ShaderProgram
{
public:
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);

    GLuint Name() const { return m_Program.Name(); }
    void Use() const;
    // -1 when the uniform does not exist (or was optimised away).
    GLint UniformLocation(const char* uniform) const;

private:
    GlProgram m_Program;
};

} // namespace render
