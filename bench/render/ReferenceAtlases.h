#pragma once

#include "render/Image.h"
#include "render/RenderFrame.h"

#include <cstdint>
#include <vector>

namespace render::demo
{

// Procedural stand-ins for the game's atlases, so the demo and the benchmark
// need no asset files.

// 128 x 128 RGBA: four 64 x 64 cells: soft dot, rounded panel, coin, ring.
enum class Sprite
{
    SoftDot,
    Panel,
    Coin,
    Ring,
};
Image MakeSpriteAtlas();
UvRect SpriteUv(Sprite sprite);

// Alpha8 font atlas of printable ASCII in seven-segment style glyphs:
// 16 columns x 6 rows of 16 x 24 cells.
struct FontAtlas
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Alpha;
};
FontAtlas MakeFontAtlas();
UvRect GlyphUv(char c);
// Glyph cell width / height, the advance of every glyph.
inline constexpr float GlyphAspect = 16.0f / 24.0f;

} // namespace render::demo
