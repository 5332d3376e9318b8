#pragma once

#include "render/GlObject.h"
#include "render/RenderFrame.h"
#include "render/ShaderProgram.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace render
{

// Draws MeshInstances: one instanced draw call per primitive kind, lit by the
// frame's light. Back faces are culled, so a model matrix must not mirror.
class MeshRenderer
{
public:
    MeshRenderer();

    // Draws into the bound framebuffer; depth testing must be on.
    void Draw(const std::vector<MeshInstance>& instances, const glm::mat4& viewProjection,
              const Light& light);
    int LastDrawCalls() const { return m_LastDrawCalls; }

private:
    struct InstanceData
    {
        glm::mat4 Model;
        glm::vec4 Color;
    };
    struct KindMesh
    {
        GlVertexArray VertexArray;
        GlBuffer Vertices;
        GlBuffer Indices;
        GlBuffer Instances;
        GLsizei IndexCount = 0;
        std::vector<InstanceData> Scratch;
    };

    ShaderProgram m_Shader;
    GLint m_ViewProjection = -1;
    GLint m_ToLight = -1;
    GLint m_LightColor = -1;
    GLint m_Ambient = -1;
    std::array<KindMesh, MeshKindCount> m_Kinds;
    int m_LastDrawCalls = 0;
};

} // namespace render
