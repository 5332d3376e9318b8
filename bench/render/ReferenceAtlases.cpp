/*
 * Draws two textures on the CPU, pixel by pixel: an RGBA sheet of four sprites and an alpha sheet
 * of segment-style glyphs. Each sheet has a partner function that turns a sprite or character into
 * its UV rectangle by arithmetic, without looking at the pixels. Drawing and lookup must therefore
 * agree on the grid and the cell order, and a change to one needs the same change in the other.
 */
#include "ReferenceAtlases.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace render::demo
{
namespace
{

constexpr int SpriteCell = 64;
constexpr int FontCellW = 16;
constexpr int FontCellH = 24;
constexpr int FontColumns = 16;
constexpr int FontRows = 6;

// Turns a distance in pixels from a shape's edge, negative inside, into alpha with a one-pixel
// ramp: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float signedDistance)
{
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

// Colours must stay within 0 to 1, give or take rounding, because the cast to a byte would wrap
// larger values. lround picks the nearest level, so 0.5 becomes 128. The position is not checked.
void Put(Image& image, int x, int y, float r, float g, float b, float a)
{
    std::uint8_t* p = &image.Pixels[(std::size_t(y) * image.Width + x) * 4];
    p[0] = std::uint8_t(std::lround(r * 255));
    p[1] = std::uint8_t(std::lround(g * 255));
    p[2] = std::uint8_t(std::lround(b * 255));
    p[3] = std::uint8_t(std::lround(a * 255));
}

// Segments a..g of a seven-segment display as bits 0..6.
std::uint8_t SegmentsFor(char c)
{
    // Expects capitals, so MakeFontAtlas folds lowercase first. '1' gives 0x06, bits 1 and 2,
    // which lights segments b and c. Some letters share one pattern.
    switch (c)
    {
    case '0':
    case 'O':
    case 'D':
        return 0x3F;
    case '1':
    case 'I':
        return 0x06;
    case '2':
    case 'Z':
        return 0x5B;
    case '3':
        return 0x4F;
    case '4':
        return 0x66;
    case '5':
    case 'S':
        return 0x6D;
    case '6':
    case 'G':
        return 0x7D;
    case '7':
    case 'T':
        return 0x07;
    case '8':
    case 'B':
        return 0x7F;
    case '9':
        return 0x6F;
    case 'A':
    case 'R':
        return 0x77;
    case 'C':
        return 0x39;
    case 'E':
        return 0x79;
    case 'F':
        return 0x71;
    case 'H':
    case 'X':
    case 'K':
    case 'M':
    case 'W':
        return 0x76;
    case 'J':
        return 0x1E;
    case 'L':
        return 0x38;
    case 'N':
        return 0x37;
    case 'P':
        return 0x73;
    case 'Q':
        return 0x67;
    case 'U':
    case 'V':
        return 0x3E;
    case 'Y':
        return 0x6E;
    case '-':
        return 0x40;
    case '_':
        return 0x08;
    case '=':
        return 0x48;
    default:
        return 0;
    }
}

} // namespace

Image MakeSpriteAtlas()
{
    Image atlas(SpriteCell * 2, SpriteCell * 2);
    for (int cell = 0; cell < 4; ++cell)
    {
        // Cells run row by row in enum order, as SpriteUv expects: cell 2, the coin, starts at (0,
        // 64).
        const int ox = (cell % 2) * SpriteCell;
        const int oy = (cell / 2) * SpriteCell;
        for (int y = 0; y < SpriteCell; ++y)
        {
            for (int x = 0; x < SpriteCell; ++x)
            {
                const float px = x + 0.5f - SpriteCell * 0.5f;
                const float py = y + 0.5f - SpriteCell * 0.5f;
                const float radius = std::sqrt(px * px + py * py);
                switch (static_cast<Sprite>(cell))
                {
                case Sprite::SoftDot:
                {
                    // Squaring softens the falloff: alpha is 0.25 at radius 16 and reaches 0 at
                    // radius 32, so the dot shows no hard edge.
                    const float t = std::clamp(1.0f - radius / (SpriteCell * 0.5f), 0.0f, 1.0f);
                    Put(atlas, ox + x, oy + y, 1, 1, 1, t * t);
                    break;
                }
                case Sprite::Panel:
                {
                    const float half = SpriteCell * 0.5f - 1.0f;
                    const float corner = 12.0f;
                    // Distance to a rounded box: measure from an inner box of half size 19, then
                    // subtract the corner radius 12. On a straight side, px 30.5 gives -0.5, fully
                    // opaque, and 31.5 gives 0.5, so the outermost pixels stay clear.
                    const float qx = std::max(std::abs(px) - (half - corner), 0.0f);
                    const float qy = std::max(std::abs(py) - (half - corner), 0.0f);
                    const float distance = std::sqrt(qx * qx + qy * qy) - corner;
                    const float shade = 1.0f - 0.15f * (py / half + 1.0f) * 0.5f;
                    Put(atlas, ox + x, oy + y, shade, shade, shade, Coverage(distance));
                    break;
                }
                case Sprite::Coin:
                {
                    const float edge = Coverage(radius - 30.0f);
                    const bool rim = radius > 24.0f;
                    Put(atlas, ox + x, oy + y, 1.0f, rim ? 0.7f : 0.85f, rim ? 0.1f : 0.25f, edge);
                    break;
                }
                case Sprite::Ring:
                {
                    // A band 5 pixels to either side of radius 26, so it spans 21 to 31 and fits
                    // the cell's half width of 32.
                    const float distance = std::abs(radius - 26.0f) - 5.0f;
                    Put(atlas, ox + x, oy + y, 1, 1, 1, Coverage(distance));
                    break;
                }
                }
            }
        }
    }
    return atlas;
}

UvRect SpriteUv(Sprite sprite)
{
    const int cell = static_cast<int>(sprite);
    const glm::vec2 min((cell % 2) * 0.5f, (cell / 2) * 0.5f);
    return {min, min + glm::vec2(0.5f)};
}

FontAtlas MakeFontAtlas()
{
    FontAtlas atlas;
    atlas.Width = FontCellW * FontColumns;
    atlas.Height = FontCellH * FontRows;
    atlas.Alpha.assign(std::size_t(atlas.Width) * atlas.Height, 0);
    // Corners are relative to the cell, and x1 and y1 are excluded. Bars may overlap, since each
    // just writes 255.
    auto fill = [&](int ox, int oy, int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                atlas.Alpha[std::size_t(oy + y) * atlas.Width + ox + x] = 255;
    };
    for (int code = 32; code < 128; ++code)
    {
        const int ox = ((code - 32) % FontColumns) * FontCellW;
        const int oy = ((code - 32) / FontColumns) * FontCellH;
        // Lowercase keeps its own cell but gets the capital's shape, so GlyphUv needs no case
        // folding.
        const char c = static_cast<char>(code >= 'a' && code <= 'z' ? code - 32 : code);
        const std::uint8_t segments = SegmentsFor(c);
        // a top, b top-right, c bottom-right, d bottom, e bottom-left, f top-left, g middle.
        if (segments & 0x01)
            fill(ox, oy, 3, 2, 13, 4);
        if (segments & 0x02)
            fill(ox, oy, 11, 2, 13, 12);
        if (segments & 0x04)
            fill(ox, oy, 11, 11, 13, 21);
        if (segments & 0x08)
            fill(ox, oy, 3, 19, 13, 21);
        if (segments & 0x10)
            fill(ox, oy, 3, 11, 5, 21);
        if (segments & 0x20)
            fill(ox, oy, 3, 2, 5, 12);
        if (segments & 0x40)
            fill(ox, oy, 3, 11, 13, 13);
        if (c == '.' || c == ',' || c == ':' || c == '!')
            fill(ox, oy, 7, 18, 9, 21);
        if (c == ':')
            fill(ox, oy, 7, 7, 9, 10);
        // The slash moves left one pixel every two rows, from x 12 at y 2 to x 3 at y 20.
        if (c == '/')
            for (int y = 2; y < 21; ++y)
                fill(ox, oy, 12 - (y - 2) / 2, y, 14 - (y - 2) / 2, y + 1);
    }
    return atlas;
}

UvRect GlyphUv(char c)
{
    // Other codes, including negative ones where char is signed, use the cell of '?', which keeps
    // the index inside the grid.
    const int code = (c >= 32 && c < 127) ? c : '?';
    const float w = 1.0f / FontColumns;
    const float h = 1.0f / FontRows;
    const glm::vec2 min(((code - 32) % FontColumns) * w, ((code - 32) / FontColumns) * h);
    return {min, min + glm::vec2(w, h)};
}

} // namespace render::demo
