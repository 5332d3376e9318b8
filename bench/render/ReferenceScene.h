#pragma once

#include "render/RenderFrame.h"
#include "render/Renderer.h"

#include <glm/vec2.hpp>
#include <string_view>

namespace render::demo
{

// A frame shaped like the game's busiest screen: a building of ~300 blocks on
// a ground plane, 50 walking figures of 8 boxes each, sparks, a few world-space
// bars over figures, and a HUD of ~20 images (filled ones too) and ~10 lines of text.
class ReferenceScene
{
public:
    // Uploads the atlases; the textures live until Unload (or the renderer).
    explicit ReferenceScene(Renderer& renderer);
    void Unload(Renderer& renderer);

    // Refills `frame` (keeping its memory) for frame number `frameIndex`; the
    // figures walk and the timers run down from frame to frame.
    void Build(RenderFrame& frame, glm::ivec2 viewport, int frameIndex) const;

private:
    void AddText(RenderFrame& frame, std::string_view text, glm::vec2 topLeft, float height,
                 glm::vec4 color) const;

    TextureId m_Sprites;
    TextureId m_Font;
};

} // namespace render::demo
