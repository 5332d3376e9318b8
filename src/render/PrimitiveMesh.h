#pragma once

#include "render/RenderFrame.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace render
{

// Vertex data of one unit primitive: positions with outward normals, counter-
// clockwise triangles seen from outside.
struct PrimitiveMesh
{
    struct Vertex
    {
        glm::vec3 Position;
        glm::vec3 Normal;
    };
    std::vector<Vertex> Vertices;
    std::vector<std::uint16_t> Indices;
};

PrimitiveMesh MakePrimitiveMesh(MeshKind kind);

} // namespace render
