#pragma once
// The engine's world is left-handed (+x right, +y up, +z forward, as seen
// through its cameras); the renderer's camera is right-handed. Handing the
// renderer the world mirrored along x, seen from a mirrored camera, gives the
// picture the engine's cameras describe (a box at +x shows on the right).
// Model matrices are mirrored on both sides (S * M * S) so their determinant
// keeps its sign: triangles keep their winding and face culling stays right.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace render::bridge
{

inline glm::vec3 ToRenderPoint(glm::vec3 engine)
{
    return {-engine.x, engine.y, engine.z};
}
inline glm::vec3 ToRenderDirection(glm::vec3 engine)
{
    return {-engine.x, engine.y, engine.z};
}

inline glm::mat4 ToRenderModel(const glm::mat4& engine)
{
    // S * M * S with S = diag(-1, 1, 1, 1): negate row 0 and column 0 (the
    // corner entry twice, so it keeps its sign).
    glm::mat4 m = engine;
    for (int i = 0; i < 4; ++i)
    {
        m[0][i] = -m[0][i]; // column 0
        m[i][0] = -m[i][0]; // row 0
    }
    return m;
}

// A placement (a world canvas's plane, an emitter) for mapping points: S * M.
// Unlike ToRenderModel it keeps the plane's own axes, so a canvas's text still
// reads left to right; use it for quads, which are drawn from both sides.
inline glm::mat4 ToRenderPlacement(const glm::mat4& engine)
{
    glm::mat4 m = engine;
    for (int i = 0; i < 4; ++i)
    {
        m[i][0] = -m[i][0]; // row 0
    }
    return m;
}

} // namespace render::bridge
