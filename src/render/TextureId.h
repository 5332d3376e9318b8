#pragma once

#include <cstdint>

namespace render
{

// A handle to a texture the renderer owns: a slot index plus the slot's
// generation, so a handle kept after DestroyTexture is recognised as stale.
// The default handle means "no texture": the quad is drawn in its plain colour.
struct TextureId
{
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    bool IsNone() const { return Generation == 0; }
    friend bool operator==(TextureId, TextureId) = default;
};

// How texels are stored. Alpha8 keeps one byte a texel (font atlases): it is
// sampled as white with that alpha, so the quad's colour tints it.
enum class TextureFormat : std::uint8_t
{
    Rgba8,
    Alpha8,
};

enum class TextureFilter : std::uint8_t
{
    Linear,
    Nearest,
};

} // namespace render
