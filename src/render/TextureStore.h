#pragma once

#include "render/GlObject.h"
#include "render/TextureId.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace render
{

// Owns the GL textures behind TextureIds. Slots are reused; a slot's generation
// changes when its texture is destroyed, so stale ids are caught cheaply.
// Needs the GL context current for its whole life.
class TextureStore
{
public:
    TextureStore();

    // Copies `pixels` (Width * Height texels, rows top to bottom, 4 bytes a texel
    // for Rgba8, 1 for Alpha8). Throws RenderError on a bad size or null pixels.
    TextureId Create(int width, int height, const std::uint8_t* pixels, TextureFormat format,
                     TextureFilter filter);
    // Replaces the texels (the size may change; the format stays). Throws
    // RenderError for a destroyed or unknown id.
    void Update(TextureId id, int width, int height, const std::uint8_t* pixels);
    // Frees the texture; destroying an already destroyed id does nothing.
    void Destroy(TextureId id);

    bool IsAlive(TextureId id) const;
    // (0, 0) for ids that are not alive.
    glm::ivec2 Size(TextureId id) const;
    // The GL name to sample: a white texel for "no texture", a magenta one for
    // a destroyed id (so a stale sprite shows up on screen instead of crashing).
    GLuint Resolve(TextureId id) const;

private:
    struct Slot
    {
        GlTexture Texture;
        std::uint32_t Generation = 1;
        bool Alive = false;
        int Width = 0;
        int Height = 0;
        TextureFormat Format = TextureFormat::Rgba8;
    };

    const Slot* Find(TextureId id) const;

    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;
    GlTexture m_White;
    GlTexture m_Missing;
};

} // namespace render
