#pragma once
// What a full-screen opaque UI hides is not drawn: a screen such as the map
// covers the scene and the HUD, and what moves under it (the crew at work,
// a counter) must not make the picture count as changed, nor cost a draw.
//
// HideCovered drops from a frame:
//  - every UI quad that lies wholly inside a later opaque UI rectangle;
//  - the meshes and world quads, when the opaque UI rectangles together
//    cover the whole viewport.
// An opaque UI rectangle is an axis-aligned quad, alpha-blended at full
// alpha with no fill, whose texture region the caller vouches for (plain
// colour, or a region with no see-through texel). The picture stays the
// same pixel for pixel.

#include "render/RenderFrame.h"

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace render::bridge
{

class CoveredQuads
{
public:
    // Whether a quad's texture region is opaque.
    using TextureOpaque = std::function<bool(const UiQuad&)>;

    // Returns whether the scene (meshes and world quads) was dropped.
    bool HideCovered(RenderFrame& frame, glm::ivec2 viewport, const TextureOpaque& textureOpaque);

private:
    struct Rect
    {
        float Left, Top, Right, Bottom;
    };
    bool CoversViewport(glm::ivec2 viewport);

    std::vector<Rect> m_Opaque; // the opaque rectangles met so far, later ones first
    std::vector<float> m_Edges;
    std::vector<std::pair<float, float>> m_Spans;
    std::vector<UiQuad> m_Kept;
    std::vector<bool> m_Hidden;
};

} // namespace render::bridge
