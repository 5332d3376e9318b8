#pragma once

#include "render/GlObject.h"
#include "render/QuadFill.h"
#include "render/RenderFrame.h"
#include "render/ShaderProgram.h"

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace render
{

// Collects textured, tinted, optionally filled quads and draws them in order,
// one draw call per run of quads that share texture and blend mode.
//  - Begin(viewProjection) starts a list; Add appends; End uploads and draws.
//  - Used for screen-space UI (pixel projection) and for world quads.
class QuadBatch
{
public:
    QuadBatch();

    void Begin(const glm::mat4& viewProjection);
    // Corners run top-left, top-right, bottom-right, bottom-left of the picture.
    void Add(const std::array<glm::vec3, 4>& corners, const UvRect& uv, GLuint texture, glm::vec4 color,
             const Fill& fill, BlendMode blend);
    void End();

    int LastDrawCalls() const { return m_LastDrawCalls; }
    int LastQuadCount() const { return m_LastQuadCount; }

private:
    struct Vertex
    {
        glm::vec3 Position;
        glm::vec2 Uv;
        glm::vec2 Local;
        std::uint8_t Color[4];
        glm::vec4 FillA;
        glm::vec4 FillB;
    };
    struct Run
    {
        GLuint Texture = 0;
        BlendMode Blend = BlendMode::Alpha;
        int FirstQuad = 0;
        int QuadCount = 0;
    };

    void EnsureIndices(std::size_t quadCount);

    ShaderProgram m_Shader;
    GLint m_ViewProjection = -1;
    GLint m_Texture = -1;
    GlVertexArray m_VertexArray;
    GlBuffer m_Vertices;
    GlBuffer m_Indices;
    std::size_t m_IndexCapacity = 0;
    glm::mat4 m_CurrentViewProjection{1.0f};
    std::vector<Vertex> m_VertexData;
    std::vector<Run> m_Runs;
    int m_LastDrawCalls = 0;
    int m_LastQuadCount = 0;
};

} // namespace render
