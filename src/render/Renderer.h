#pragma once

#include "render/RenderFrame.h"
#include "render/TextureId.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>

namespace render
{

// Draws RenderFrames with the GL ES 3.0 context that is current when it is
// made; that context must stay current (and alive) for the renderer's life.
// Works the same on a window's default framebuffer and on a Framebuffer.
//
// Textures:
//  - CreateTexture copies RGBA8 (or Alpha8, one byte a texel) pixels, rows top
//    to bottom; the renderer owns the texture until DestroyTexture.
//  - UpdateTexture replaces the pixels (for atlases that grow).
//  - A destroyed id draws magenta; the default TextureId draws plain colour.
//
// Errors (no context, a driver that cannot compile the shaders, bad texture
// sizes) throw RenderError.
class Renderer
{
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    TextureId CreateTexture(int width, int height, const std::uint8_t* pixels,
                            TextureFormat format = TextureFormat::Rgba8,
                            TextureFilter filter = TextureFilter::Linear);
    void UpdateTexture(TextureId id, int width, int height, const std::uint8_t* pixels);
    void DestroyTexture(TextureId id);
    bool IsTextureAlive(TextureId id) const;
    glm::ivec2 TextureSize(TextureId id) const;

    // Draws the frame into the bound framebuffer, `viewport` pixels large
    // (origin top-left for UI quads). Does not present or wait for the GPU.
    void Draw(const RenderFrame& frame, glm::ivec2 viewport);

    struct Stats
    {
        int DrawCalls = 0;
        int MeshInstances = 0;
        int WorldQuads = 0;
        int UiQuads = 0;
    };
    // Counts of the last Draw: a check that batching works.
    Stats LastStats() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace render
