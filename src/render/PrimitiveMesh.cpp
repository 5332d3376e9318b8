/*
 * Builds unit shapes in plain memory, without GL calls. MakePrimitiveMesh picks a builder by kind,
 * and the builder returns a new mesh by value. Vertices are repeated wherever two surfaces need
 * different normals, as between a cylinder's side and its caps. Indices are 16-bit, so raising the
 * detail constants must keep a mesh within 65536 vertices; the sphere now has 9 * 17 = 153.
 */
#include "render/PrimitiveMesh.h"

#include <cmath>
#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>

namespace render
{
namespace
{

// Cylinder and sphere detail: low, since figures are small on a phone screen
// and every vertex costs on the software rasterizer.
constexpr int RoundSegments = 16;
constexpr int SphereRings = 8;

// Appends one face of the unit box; u and v must be unit vectors along its edges.
void AddFace(PrimitiveMesh& mesh, glm::vec3 normal, glm::vec3 u, glm::vec3 v)
{
    // u x v == normal, so the winding below is counter-clockwise from outside.
    const auto base = static_cast<std::uint16_t>(mesh.Vertices.size());
    // For normal (1, 0, 0), u (0, 0, -1) and v (0, 1, 0) the first corner is (0.5, -0.5, 0.5).
    const glm::vec3 center = normal * 0.5f;
    mesh.Vertices.push_back({center - u * 0.5f - v * 0.5f, normal});
    mesh.Vertices.push_back({center + u * 0.5f - v * 0.5f, normal});
    mesh.Vertices.push_back({center + u * 0.5f + v * 0.5f, normal});
    mesh.Vertices.push_back({center - u * 0.5f + v * 0.5f, normal});
    // Offsetting by base lets faces share one list: the second face has base 4 and gets 4, 5, 6,
    // 4, 6, 7.
    for (std::uint16_t i : {0, 1, 2, 0, 2, 3})
        mesh.Indices.push_back(static_cast<std::uint16_t>(base + i));
}

PrimitiveMesh MakeBox()
{
    PrimitiveMesh mesh;
    AddFace(mesh, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    AddFace(mesh, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    AddFace(mesh, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    AddFace(mesh, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    AddFace(mesh, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    AddFace(mesh, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    return mesh;
}

PrimitiveMesh MakeCylinder()
{
    PrimitiveMesh mesh;
    const float step = 2.0f * glm::pi<float>() / RoundSegments;
    // Side: a ring of vertices at the bottom and the top, normals outward.
    for (int i = 0; i <= RoundSegments; ++i)
    {
        // Negative sine makes the angle grow counter-clockwise seen from +y, which the index
        // orders below rely on. The loop includes i == RoundSegments, repeating the first column
        // so the side needs no wrap-around.
        const glm::vec3 n(std::cos(i * step), 0.0f, -std::sin(i * step));
        mesh.Vertices.push_back({n * 0.5f + glm::vec3(0, -0.5f, 0), n});
        mesh.Vertices.push_back({n * 0.5f + glm::vec3(0, 0.5f, 0), n});
    }
    for (int i = 0; i < RoundSegments; ++i)
    {
        // Each column holds bottom then top, so i = 1 gives triangles 2, 4, 5 and 2, 5, 3.
        const auto b = static_cast<std::uint16_t>(i * 2);
        for (int k : {0, 2, 3, 0, 3, 1})
            mesh.Indices.push_back(static_cast<std::uint16_t>(b + k));
    }
    // Caps: fans around a centre vertex.
    for (float y : {0.5f, -0.5f})
    {
        const glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
        // The side uses 34 vertices, so the top centre is 34 and the bottom one 51.
        const auto center = static_cast<std::uint16_t>(mesh.Vertices.size());
        mesh.Vertices.push_back({glm::vec3(0, y, 0), n});
        for (int i = 0; i < RoundSegments; ++i)
            mesh.Vertices.push_back({glm::vec3(std::cos(i * step) * 0.5f, y, -std::sin(i * step) * 0.5f), n});
        for (int i = 0; i < RoundSegments; ++i)
        {
            const auto a = static_cast<std::uint16_t>(center + 1 + i);
            // The rim has no repeated vertex, so the last segment wraps: i = 15 joins rim vertex
            // 15 to 0.
            const auto b = static_cast<std::uint16_t>(center + 1 + (i + 1) % RoundSegments);
            if (y > 0)
                mesh.Indices.insert(mesh.Indices.end(), {center, a, b});
            else
                mesh.Indices.insert(mesh.Indices.end(), {center, b, a});
        }
    }
    return mesh;
}

PrimitiveMesh MakeSphere()
{
    PrimitiveMesh mesh;
    const float pi = glm::pi<float>();
    for (int ring = 0; ring <= SphereRings; ++ring)
    {
        // Ring 0 is the top pole, ring 4 the equator and ring 8 the bottom pole.
        const float polar = pi * float(ring) / SphereRings;
        for (int i = 0; i <= RoundSegments; ++i)
        {
            const float azimuth = 2.0f * pi * float(i) / RoundSegments;
            const glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                              -std::sin(polar) * std::sin(azimuth));
            mesh.Vertices.push_back({n * 0.5f, n});
        }
    }
    const int columns = RoundSegments + 1;
    for (int ring = 0; ring < SphereRings; ++ring)
    {
        for (int i = 0; i < RoundSegments; ++i)
        {
            // Ring 1, segment 0 gives a = 17 and b = 34: triangles 17, 34, 35 and 17, 35, 18. At
            // each pole one triangle of the pair shrinks to practically no area.
            const auto a = static_cast<std::uint16_t>(ring * columns + i);
            const auto b = static_cast<std::uint16_t>(a + columns);
            mesh.Indices.insert(mesh.Indices.end(), {a, b, static_cast<std::uint16_t>(b + 1)});
            mesh.Indices.insert(mesh.Indices.end(),
                                {a, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1)});
        }
    }
    return mesh;
}

} // namespace

PrimitiveMesh MakePrimitiveMesh(MeshKind kind)
{
    switch (kind)
    {
    case MeshKind::Box:
        return MakeBox();
    case MeshKind::Cylinder:
        return MakeCylinder();
    case MeshKind::Sphere:
        return MakeSphere();
    }
    // Reached only by a value outside the enum, which falls back to a box.
    return MakeBox();
}

} // namespace render
