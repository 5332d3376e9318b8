/*
 * Compiles two shader stages, links them into a program and turns a failure into a RenderError
 * carrying the driver's log. The constructor does all of this, so an object that exists has
 * linked. Use must come before uniforms are set, while UniformLocation works without it.
 */
#include "render/ShaderProgram.h"

#include "render/RenderError.h"

#include <vector>

namespace render
{
namespace
{

// The buffer has at least one zero byte, so an empty log still gives a valid empty string.
std::string ShaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(std::size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// The program counterpart of ShaderLog; link errors are reported here, not on the shaders.
std::string ProgramLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(std::size_t(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// Returns a shader name that the caller must delete; on failure nothing is left to clean up.
GLuint Compile(const std::string& name, GLenum stage, const char* source)
{
    const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
    GLuint shader = glCreateShader(stage);
    if (shader == 0)
        throw RenderError("Shader '" + name + "': glCreateShader failed (is a GL context current?)");
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        // Read before the deletion, which takes the log with it.
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw RenderError("Shader '" + name + "': " + stageName + " stage does not compile:\n" + log);
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource)
{
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // The vertex shader is a bare GL name without an owner, so it is deleted by hand if the second
    // stage throws.
    try
    {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    }
    catch (...)
    {
        glDeleteShader(vertex);
        throw;
    }
    // Held by the member before linking, so its destructor runs if the link check below throws.
    m_Program = GlProgram(glCreateProgram());
    glAttachShader(m_Program.Name(), vertex);
    glAttachShader(m_Program.Name(), fragment);
    glLinkProgram(m_Program.Name());
    // The program keeps what it needs; the shader objects go once it is linked.
    glDeleteShader(vertex);
    // Both shaders are released before the status check, so the throwing path needs no cleanup of
    // its own.
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_Program.Name(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
        throw RenderError("Shader '" + name + "': the stages do not link:\n" + ProgramLog(m_Program.Name()));
}

void ShaderProgram::Use() const
{
    glUseProgram(m_Program.Name());
}

GLint ShaderProgram::UniformLocation(const char* uniform) const
{
    return glGetUniformLocation(m_Program.Name(), uniform);
}

} // namespace render
