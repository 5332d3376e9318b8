/*
 * Turns a list of quads into few GL draw calls while keeping their order. Begin empties the lists,
 * Add appends four vertices per quad and extends or opens a run, and End uploads all vertices at
 * once and draws run by run. The index buffer holds the same pattern for every quad, so it is
 * rebuilt only when a list outgrows it. The fill shape travels with the vertices rather than in
 * uniforms, so quads with different fills can share a draw call.
 */
#include "render/QuadBatch.h"

#include "render/GlError.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace render
{
namespace
{

// The fill values are equal on a quad's four corners and pass through flat; v_Local is
// interpolated, which gives each fragment its place in the quad for the fill test.
const char* const VertexSource = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec2 a_Local;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_FillA;
layout(location = 5) in vec4 a_FillB;
uniform mat4 u_ViewProjection;
out vec2 v_Uv;
out vec2 v_Local;
out vec4 v_Color;
flat out vec4 v_FillA;
flat out vec4 v_FillB;
void main()
{
    v_Uv = a_Uv;
    v_Local = a_Local;
    v_Color = a_Color;
    v_FillA = a_FillA;
    v_FillB = a_FillB;
    gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";

// Fill test in the quad's own frame (centre 0, y up); see QuadFill.h.
const char* const FragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D u_Texture;
in vec2 v_Uv;
in vec2 v_Local;
in vec4 v_Color;
flat in vec4 v_FillA;
flat in vec4 v_FillB;
out vec4 o_Color;
void main()
{
    if (v_FillA.x > 0.5)
    {
        vec2 p = vec2(v_Local.x - 0.5, 0.5 - v_Local.y) - v_FillA.zw;
        float amount = v_FillA.y;
        if (v_FillA.x < 1.5)
        {
            if (dot(p, v_FillB.xy) > amount)
                discard;
        }
        else
        {
            float angle = atan(v_FillB.x * p.y - v_FillB.y * p.x, dot(v_FillB.xy, p));
            if (v_FillB.w > 0.5)
                angle = -angle;
            if (angle < 0.0)
                angle += 6.28318531;
            if (angle > amount * v_FillB.z)
                discard;
        }
    }
    o_Color = texture(u_Texture, v_Uv) * v_Color;
}
)";

// Clamps before scaling, so a value outside 0 to 1 cannot wrap around in the byte; 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t ToByte(float value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Colour is scaled by source alpha here because it is not premultiplied. The alpha channel has its
// own factors: additive quads leave the target's alpha as it was, while alpha quads build up
// coverage, so 0.5 over 0.5 gives 0.75.
void SetBlend(BlendMode blend)
{
    if (blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

QuadBatch::QuadBatch() : m_Shader("quad", VertexSource, FragmentSource)
{
    m_ViewProjection = m_Shader.UniformLocation("u_ViewProjection");
    m_Texture = m_Shader.UniformLocation("u_Texture");
    m_VertexArray = MakeVertexArray();
    m_Vertices = MakeBuffer();
    m_Indices = MakeBuffer();

    glBindVertexArray(m_VertexArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices.Name());
    auto attribute = [](GLuint location, GLint size, GLenum type, GLboolean normalized, std::size_t offset)
    {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, type, normalized, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, Position));
    attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, Uv));
    attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, Local));
    // Normalized, so the shader sees bytes 0 to 255 as 0.0 to 1.0.
    attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, Color));
    attribute(4, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, FillA));
    attribute(5, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, FillB));
    // The vertex array records this binding, so it must be made while the array is bound; later
    // code then reaches the index buffer by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices.Name());
    glBindVertexArray(0);
    EnsureIndices(256);
    ThrowOnGlError("Creating the quad batch");
}

void QuadBatch::Begin(const glm::mat4& viewProjection)
{
    m_CurrentViewProjection = viewProjection;
    m_VertexData.clear();
    m_Runs.clear();
}

void QuadBatch::Add(const std::array<glm::vec3, 4>& corners, const UvRect& uv, GLuint texture,
                    glm::vec4 color, const Fill& fill, BlendMode blend)
{
    // Skipped quads add no vertices and are not counted, and they do not split the run around
    // them.
    if (IsFillEmpty(fill) || color.w <= 0.0f)
        return;
    const QuadFillParams params = MakeQuadFillParams(fill);
    const std::uint8_t rgba[4] = {ToByte(color.x), ToByte(color.y), ToByte(color.z), ToByte(color.w)};
    const glm::vec2 uvs[4] = {uv.Min, {uv.Max.x, uv.Min.y}, uv.Max, {uv.Min.x, uv.Max.y}};
    static constexpr glm::vec2 Locals[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // Taken before the push, so it is this quad's own index and can serve as the start of a new
    // run.
    const int quadIndex = static_cast<int>(m_VertexData.size() / 4);
    for (int i = 0; i < 4; ++i)
        m_VertexData.push_back(
            {corners[i], uvs[i], Locals[i], {rgba[0], rgba[1], rgba[2], rgba[3]}, params.A, params.B});

    // Compares with the last run only, which keeps list order: textures 7, 7, 9, 7 with one blend
    // mode give three runs, starting at quads 0, 2 and 3.
    if (m_Runs.empty() || m_Runs.back().Texture != texture || m_Runs.back().Blend != blend)
        m_Runs.push_back({texture, blend, quadIndex, 0});
    ++m_Runs.back().QuadCount;
}

void QuadBatch::End()
{
    // Both counts are set before the early return, so an empty list does not report the previous
    // list's numbers.
    m_LastDrawCalls = 0;
    m_LastQuadCount = static_cast<int>(m_VertexData.size() / 4);
    if (m_Runs.empty())
        return;
    EnsureIndices(m_VertexData.size() / 4);

    m_Shader.Use();
    glUniformMatrix4fv(m_ViewProjection, 1, GL_FALSE, glm::value_ptr(m_CurrentViewProjection));
    glUniform1i(m_Texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_VertexArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices.Name());
    // Allocates the store anew on each call, so earlier draws still waiting on the GPU keep the
    // vertices they were issued with.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_VertexData.size() * sizeof(Vertex)), m_VertexData.data(),
                 GL_STREAM_DRAW);
    for (const Run& run : m_Runs)
    {
        glBindTexture(GL_TEXTURE_2D, run.Texture);
        SetBlend(run.Blend);
        // The last argument is a byte offset into the index buffer: a run starting at quad 2
        // begins at 2 * 6 * 4 = 48.
        glDrawElements(GL_TRIANGLES, run.QuadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t(run.FirstQuad) * 6 * sizeof(std::uint32_t)));
        ++m_LastDrawCalls;
    }
    glBindVertexArray(0);
}

void QuadBatch::EnsureIndices(std::size_t quadCount)
{
    if (quadCount <= m_IndexCapacity)
        return;
    // Doubles from at least 256, so a slowly growing list seldom causes a rebuild; 600 quads lead
    // to a capacity of 1024.
    std::size_t capacity = std::max<std::size_t>(m_IndexCapacity, 256);
    while (capacity < quadCount)
        capacity *= 2;
    std::vector<std::uint32_t> indices;
    indices.reserve(capacity * 6);
    for (std::uint32_t q = 0; q < capacity; ++q)
    {
        const std::uint32_t b = q * 4;
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6 and 4,
        // 6, 7.
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // Binding the vertex array is what selects m_Indices as the upload target. The array is
    // unbound again below, so End has to bind it after this call.
    glBindVertexArray(m_VertexArray.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    m_IndexCapacity = capacity;
}

} // namespace render
