/*
 * Draws primitive meshes with instancing. The constructor uploads each kind's geometry once and
 * records its attribute layout in a vertex array; Draw then sorts the instances by kind, refills
 * each used kind's instance buffer and issues one call for it. The attribute locations in the
 * shader, the layout of InstanceData and the pointer setup must change together.
 */
#include "render/MeshRenderer.h"

#include "render/GlError.h"
#include "render/PrimitiveMesh.h"

#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace render
{
namespace
{

// Lighting is per vertex: box faces are flat, so this matches per-pixel
// shading there, and it keeps the fragment stage (the software rasterizer's
// cost) to one interpolated colour.
const char* const VertexSource = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Model0;
layout(location = 3) in vec4 a_Model1;
layout(location = 4) in vec4 a_Model2;
layout(location = 5) in vec4 a_Model3;
layout(location = 6) in vec4 a_Color;
uniform mat4 u_ViewProjection;
uniform vec3 u_ToLight;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
out vec4 v_Color;
void main()
{
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    mat3 m = mat3(model);
    // The cofactor matrix is the inverse transpose up to scale, which the
    // normalisation removes; it keeps normals right under non-uniform scale.
    mat3 normalMatrix = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(normalMatrix * a_Normal);
    // Wrapped diffuse: the terminator moves past 90 degrees for a soft look.
    const float wrap = 0.3;
    float diffuse = max((dot(n, u_ToLight) + wrap) / (1.0 + wrap), 0.0);
    v_Color = vec4(a_Color.rgb * (u_Ambient + u_LightColor * diffuse), a_Color.a);
    gl_Position = u_ViewProjection * (model * vec4(a_Position, 1.0));
}
)";

// The version directive must be on the first line, so the raw string opens right before it. GLSL
// ES has no default float precision in fragment shaders, hence the precision line.
const char* const FragmentSource = R"(#version 300 es
precision mediump float;
in vec4 v_Color;
out vec4 o_Color;
void main()
{
    o_Color = v_Color;
}
)";

} // namespace

MeshRenderer::MeshRenderer() : m_Shader("mesh", VertexSource, FragmentSource)
{
    m_ViewProjection = m_Shader.UniformLocation("u_ViewProjection");
    m_ToLight = m_Shader.UniformLocation("u_ToLight");
    m_LightColor = m_Shader.UniformLocation("u_LightColor");
    m_Ambient = m_Shader.UniformLocation("u_Ambient");

    // The array index doubles as the MeshKind value, here and in Draw, so the kinds must run from
    // 0 to MeshKindCount - 1.
    for (std::size_t k = 0; k < MeshKindCount; ++k)
    {
        KindMesh& kind = m_Kinds[k];
        const PrimitiveMesh mesh = MakePrimitiveMesh(static_cast<MeshKind>(k));
        kind.VertexArray = MakeVertexArray();
        kind.Vertices = MakeBuffer();
        kind.Indices = MakeBuffer();
        kind.Instances = MakeBuffer();
        kind.IndexCount = static_cast<GLsizei>(mesh.Indices.size());

        glBindVertexArray(kind.VertexArray.Name());
        // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at that moment. The
        // vertex buffer must therefore be bound for locations 0 and 1, and the instance buffer for
        // 2 to 6.
        glBindBuffer(GL_ARRAY_BUFFER, kind.Vertices.Name());
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.Vertices.size() * sizeof(PrimitiveMesh::Vertex)),
                     mesh.Vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex),
                              reinterpret_cast<const void*>(offsetof(PrimitiveMesh::Vertex, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex),
                              reinterpret_cast<const void*>(offsetof(PrimitiveMesh::Vertex, Normal)));

        glBindBuffer(GL_ARRAY_BUFFER, kind.Instances.Name());
        // A mat4 attribute takes four vec4 locations: columns 0 to 3 go to locations 2 to 5 at
        // byte offsets 0, 16, 32 and 48.
        for (GLuint column = 0; column < 4; ++column)
        {
            const GLuint location = 2 + column;
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<const void*>(column * sizeof(glm::vec4)));
            // A divisor of 1 advances the attribute once per instance; at the default of 0 it
            // would advance per vertex.
            glVertexAttribDivisor(location, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(offsetof(InstanceData, Color)));
        glVertexAttribDivisor(6, 1);

        // The index buffer binding is stored in the bound vertex array, so this must happen before
        // the unbind below. Draw relies on it and binds no index buffer itself.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kind.Indices.Name());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices.size() * sizeof(std::uint16_t)),
                     mesh.Indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    ThrowOnGlError("Creating the primitive meshes");
}

// Changes the current program and the array buffer binding, and leaves no vertex array bound. An
// empty list draws nothing and gives a draw call count of 0.
void MeshRenderer::Draw(const std::vector<MeshInstance>& instances, const glm::mat4& viewProjection,
                        const Light& light)
{
    m_LastDrawCalls = 0;
    // Clearing keeps the vectors' capacity, so later frames of similar size need no new
    // allocations.
    for (KindMesh& kind : m_Kinds)
        kind.Scratch.clear();
    for (const MeshInstance& instance : instances)
        m_Kinds[static_cast<std::size_t>(instance.Kind)].Scratch.push_back({instance.Model, instance.Color});

    m_Shader.Use();
    glUniformMatrix4fv(m_ViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const float lengthSquared = glm::dot(light.Direction, light.Direction);
    // The shader wants a unit vector towards the light, so the direction is reversed: (0, -2, 0)
    // becomes (0, 1, 0). A zero direction cannot be normalised and falls back to light from
    // straight above. With the shader's wrap, a surface at 90 degrees to the light still gets 0.3
    // / 1.3, about 0.23, of its colour.
    const glm::vec3 toLight = lengthSquared > 0.0f ? -glm::normalize(light.Direction) : glm::vec3(0, 1, 0);
    glUniform3fv(m_ToLight, 1, glm::value_ptr(toLight));
    glUniform3fv(m_LightColor, 1, glm::value_ptr(light.Color));
    glUniform3fv(m_Ambient, 1, glm::value_ptr(light.Ambient));

    for (KindMesh& kind : m_Kinds)
    {
        if (kind.Scratch.empty())
            continue;
        // The vertex array refers to this buffer by name, so new storage under the same name needs
        // no new attribute setup.
        glBindBuffer(GL_ARRAY_BUFFER, kind.Instances.Name());
        // Orphan and refill: the driver may still be reading last frame's data.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kind.Scratch.size() * sizeof(InstanceData)),
                     kind.Scratch.data(), GL_STREAM_DRAW);
        glBindVertexArray(kind.VertexArray.Name());
        // With an index buffer bound, the null pointer means byte offset 0 in it;
        // GL_UNSIGNED_SHORT matches the 16-bit indices uploaded by the constructor.
        glDrawElementsInstanced(GL_TRIANGLES, kind.IndexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(kind.Scratch.size()));
        ++m_LastDrawCalls;
    }
    // Otherwise a later index buffer binding elsewhere would alter the last kind's vertex array.
    glBindVertexArray(0);
}

} // namespace render
