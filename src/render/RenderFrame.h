#pragma once

// The renderer's whole input for one frame: a plain description the engine
// fills from its scene graph (it owns no GL objects and can be built, kept and
// compared without a context). Renderer::Draw reads it:
//  - clears to ClearColor;
//  - draws Meshes (opaque, lit, depth-tested), instanced per primitive kind;
//  - draws WorldQuads (particles, world-space canvases) in list order, blended,
//    depth-tested against the meshes but not writing depth;
//  - draws UiQuads in list order over everything (screen space, pixels).
// Quads are batched while consecutive quads share texture and blend mode, so
// keep text of one font and sprites of one atlas together where order allows.

#include "render/Camera.h"
#include "render/TextureId.h"

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace render
{

// One directional light with a soft (wrapped) falloff, plus flat ambient.
struct Light
{
    glm::vec3 Direction{-0.4f, -1.0f, 0.5f}; // the way the light travels
    glm::vec3 Color{0.85f, 0.82f, 0.75f};
    glm::vec3 Ambient{0.42f, 0.45f, 0.5f};

    friend bool operator==(const Light&, const Light&) = default;
};

// The simple primitives, each a unit shape centred on the origin (box 1 x 1 x 1,
// cylinder and sphere 1 across and 1 high along y); the model matrix sizes them.
enum class MeshKind : std::uint8_t
{
    Box,
    Cylinder,
    Sphere,
};
inline constexpr std::size_t MeshKindCount = 3;

struct MeshInstance
{
    glm::mat4 Model{1.0f};
    glm::vec4 Color{1.0f};
    MeshKind Kind = MeshKind::Box;

    friend bool operator==(const MeshInstance&, const MeshInstance&) = default;
};

// Filled images (a countdown ring, a progress bar). Amount 0 shows nothing, 1
// the whole quad. Origin picks the edge or corner the fill starts from:
//  Horizontal: 0 left, 1 right.          Vertical: 0 bottom, 1 top.
//  Radial90: corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//  Radial180: edge 0 bottom, 1 left, 2 top, 3 right.
//  Radial360: start 0 bottom, 1 right, 2 top, 3 left (the ray from the centre).
// Clockwise is the radial sweep direction as seen on screen.
enum class FillMode : std::uint8_t
{
    None,
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360,
};

struct Fill
{
    FillMode Mode = FillMode::None;
    float Amount = 1.0f;
    int Origin = 0;
    bool Clockwise = true;

    friend bool operator==(const Fill&, const Fill&) = default;
};

enum class BlendMode : std::uint8_t
{
    Alpha,    // colour over what is there, by alpha
    Additive, // glows and sparks
};

// UV rectangle in the texture: (u0, v0) at the quad's top-left corner, (u1, v1)
// at its bottom-right; v = 0 is the first row of the uploaded pixels.
struct UvRect
{
    glm::vec2 Min{0.0f, 0.0f};
    glm::vec2 Max{1.0f, 1.0f};

    friend bool operator==(const UvRect&, const UvRect&) = default;
};

// A screen-space quad in pixels, origin at the top-left of the viewport.
// Corners run top-left, top-right, bottom-right, bottom-left of the picture
// (rotated or skewed quads just move the corners). Color is not premultiplied;
// its alpha already includes every enclosing UI group's alpha.
struct UiQuad
{
    std::array<glm::vec2, 4> Corners{};
    UvRect Uv;
    TextureId Texture;
    glm::vec4 Color{1.0f};
    Fill FillShape;
    BlendMode Blend = BlendMode::Alpha;

    // An axis-aligned rectangle with its top-left corner at (x, y).
    static UiQuad Rect(float x, float y, float width, float height, glm::vec4 color = glm::vec4(1.0f),
                       TextureId texture = {}, UvRect uv = {});

    friend bool operator==(const UiQuad&, const UiQuad&) = default;
};

// A quad in world space: a particle or an element of a world-space canvas.
// Corners as for UiQuad (top-left, top-right, bottom-right, bottom-left of the
// picture); WorldQuadBuilder.h makes billboards and canvas-plane quads.
struct WorldQuad
{
    std::array<glm::vec3, 4> Corners{};
    UvRect Uv;
    TextureId Texture;
    glm::vec4 Color{1.0f};
    Fill FillShape;
    BlendMode Blend = BlendMode::Alpha;

    friend bool operator==(const WorldQuad&, const WorldQuad&) = default;
};

struct RenderFrame
{
    Camera View;
    Light Sun;
    glm::vec4 ClearColor{0.53f, 0.74f, 0.86f, 1.0f};
    std::vector<MeshInstance> Meshes;
    std::vector<WorldQuad> WorldQuads;
    std::vector<UiQuad> UiQuads;

    // Empties the lists but keeps their memory, so a frame can be refilled every
    // tick without allocating.
    void ClearLists()
    {
        Meshes.clear();
        WorldQuads.clear();
        UiQuads.clear();
    }

    friend bool operator==(const RenderFrame&, const RenderFrame&) = default;
};

} // namespace render
