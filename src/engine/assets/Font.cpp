/*
 * Turns a TrueType file into glyph metrics, atlas coordinates and line measures, and leaves the
 * pixels for later. Load reads the file, checks its table directory, measures each wanted
 * character, packs the boxes and only then sizes the atlas, since its height depends on the
 * packing. It finally hands the atlas a painter that owns the font bytes and the placed boxes, so
 * the rasterising can run after Load has returned. Lookups go through a map by character code,
 * with one stored fallback glyph for codes that are missing.
 */
#include "engine/assets/Font.h"

#include "engine/assets/ShelfPacker.h"

// stb_truetype (libstb-dev) rasterises the glyphs: header-only, so every
// build, the browser's included, bakes the same atlas.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine
{

namespace
{

// A glyph's box and its place in the atlas.
struct Bitmap
{
    Glyph Metrics;
    int Index = 0; // the face's glyph index
    int Width = 0;
    int Height = 0;
    glm::ivec2 Place{0};
};

// Most significant byte first, as TrueType stores numbers: bytes 0x01 0x02 give 258. There is no
// bounds check here, so callers compare against the data size first.
std::uint32_t ReadBigEndian(const std::vector<unsigned char>& data, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
    {
        value = (value << 8) | data[at + std::size_t(i)];
    }
    return value;
}

// stb_truetype trusts the file's table directory; a truncated or damaged file
// must not make it read past the end, so every table has to lie inside it.
bool TablesInsideFile(const std::vector<unsigned char>& data, int offset)
{
    const std::size_t start = std::size_t(offset);
    // The directory header takes 12 bytes, with the table count in the two bytes at offset 4.
    if (data.size() < start + 12)
    {
        return false;
    }
    const std::size_t count = ReadBigEndian(data, start + 4, 2);
    // Each table has a 16-byte record after the header; 10 tables need 172 bytes from the start of
    // the face.
    if (data.size() < start + 12 + count * 16)
    {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::size_t record = start + 12 + i * 16;
        // Held in 64 bits because the sum of two large 32-bit values could wrap round and pass the
        // comparison.
        const std::uint64_t tableOffset = ReadBigEndian(data, record + 8, 4);
        const std::uint64_t length = ReadBigEndian(data, record + 12, 4);
        if (tableOffset + length > data.size())
        {
            return false;
        }
    }
    return true;
}

} // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, const FontBakeOptions& options)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        throw FontError("Font file '" + path + "' not found: install the Debian package " +
                        DefaultFontPackage +
                        " (scripts/setup does) or pass the path of another TrueType file.");
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string notAFont =
        "Font file '" + path + "' is not a font that can be read: pass a TrueType (.ttf) file.";
    // A file that exists but cannot be opened has its fail bit set here, which earns a different
    // message from a file in the wrong format.
    if (!file.good() && !file.eof())
    {
        throw FontError("Font file '" + path + "' cannot be read.");
    }
    // A file under 12 bytes skips the header probe and takes -1, the value stb_truetype itself
    // returns for an unknown format.
    const int offset = data.size() >= 12 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    stbtt_fontinfo face{};
    // The order matters: the directory is checked before stbtt_InitFont follows the offsets in it.
    if (offset < 0 || !TablesInsideFile(data, offset) || stbtt_InitFont(&face, data.data(), offset) == 0)
    {
        throw FontError(notAFont);
    }
    // A request for 1000 is baked at 512, and BakedSize() reports the clamped value, so text
    // scaled by it still comes out right.
    const int pixelSize = std::clamp(options.PixelSize, 4, 512);
    // Pixel size is the em square's, as for the font's own pixels-per-em.
    const float scale = stbtt_ScaleForMappingEmToPixels(&face, float(pixelSize));

    std::u32string wanted;
    for (char32_t c = 32; c < 127; ++c)
    {
        wanted.push_back(c);
    }
    // Codes 127 to 159 are control characters and are left out between the two ranges.
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
    {
        wanted.push_back(c);
    }
    wanted += options.Extra;

    // Metrics and boxes now, for layout; the bitmaps when the atlas is first
    // read (a run that draws no text never rasterises a glyph).
    std::vector<Bitmap> bitmaps;
    for (char32_t code : wanted)
    {
        const int index = stbtt_FindGlyphIndex(&face, int(code));
        // Index 0 is the face's missing-glyph entry. A space is let through even then, so it has
        // an entry in the map.
        if (index == 0 && code != U' ')
        {
            continue; // the face has no such glyph
        }
        int advance = 0;
        int leftBearing = 0;
        stbtt_GetGlyphHMetrics(&face, index, &advance, &leftBearing);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&face, index, scale, scale, &x0, &y0, &x1, &y1);
        Bitmap bitmap;
        bitmap.Index = index;
        bitmap.Width = std::max(0, x1 - x0);
        bitmap.Height = std::max(0, y1 - y0);
        bitmap.Metrics.Code = code;
        bitmap.Metrics.Size = glm::vec2(bitmap.Width, bitmap.Height);
        // stb_truetype's box has y pointing down from the baseline, so a top edge at -40 becomes a
        // bearing of 40 upwards.
        bitmap.Metrics.Bearing = glm::vec2(x0, -y0);
        // Whole texels: 520 font units at a scale of 0.064 give 33.28, stored as 33.
        bitmap.Metrics.Advance = std::round(float(advance) * scale);
        bitmaps.push_back(bitmap);
    }
    if (bitmaps.empty())
    {
        throw FontError("Font file '" + path + "' has none of the Latin characters the UI needs.");
    }

    constexpr int AtlasWidth = 1024;
    constexpr int Padding = 2;
    ShelfPacker packer(AtlasWidth, Padding);
    // By reference, because the coordinate loop and the painter below both read Place.
    for (Bitmap& bitmap : bitmaps)
    {
        bitmap.Place = *packer.Insert(bitmap.Width, bitmap.Height);
    }

    std::shared_ptr<Font> font(new Font());
    font->m_Name = std::filesystem::path(path).stem().string();
    font->m_Atlas = std::make_shared<FontAtlas>(AtlasWidth, NextPowerOfTwo(packer.UsedHeight()));
    font->m_BakedSize = float(pixelSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face, &ascent, &descent, &lineGap);
    // Whole pixels, rounded outwards, so lines keep the spacing they had.
    font->m_Ascender = std::ceil(float(ascent) * scale);
    // The descent is negative, so floor moves it away from the baseline: -13.2 becomes -14. It is
    // subtracted in the line height for the same reason.
    font->m_Descender = std::floor(float(descent) * scale);
    font->m_LineHeight = std::ceil(float(ascent - descent + lineGap) * scale);

    FontAtlas& atlas = *font->m_Atlas;
    const glm::vec2 atlasSize(atlas.Width(), atlas.Height());
    for (Bitmap& bitmap : bitmaps)
    {
        // Texels become fractions of the atlas: x 256 with a width of 64 in a 1024 atlas spans
        // 0.25 to 0.3125.
        bitmap.Metrics.UvMin = glm::vec2(bitmap.Place) / atlasSize;
        bitmap.Metrics.UvMax = glm::vec2(bitmap.Place + glm::ivec2(bitmap.Width, bitmap.Height)) / atlasSize;
        font->m_Glyphs[bitmap.Metrics.Code] = bitmap.Metrics;
    }
    // Each glyph straight into its place (the atlas's rows are its stride).
    atlas.SetPainter(
        [data = std::make_shared<const std::vector<unsigned char>>(std::move(data)), offset, scale,
         bitmaps = std::move(bitmaps), width = atlas.Width()](std::vector<std::uint8_t>& pixels)
        {
            stbtt_fontinfo painting{};
            stbtt_InitFont(&painting, data->data(), offset);
            for (const Bitmap& bitmap : bitmaps)
            {
                if (bitmap.Width > 0 && bitmap.Height > 0)
                {
                    // The target is the glyph's first texel: place (10, 2) in a row width of 1024
                    // is index 2058. Passing the atlas width as stride makes each glyph row land
                    // one atlas row lower.
                    stbtt_MakeGlyphBitmap(&painting,
                                          &pixels[std::size_t(bitmap.Place.y) * std::size_t(width) +
                                                  std::size_t(bitmap.Place.x)],
                                          bitmap.Width, bitmap.Height, width, scale, scale, bitmap.Index);
                }
            }
        });
    // The fallback is a copy. If the face has neither character it stays a default Glyph, with no
    // size and no advance.
    if (const Glyph* replacement = font->FindGlyph(U'\uFFFD'))
    {
        font->m_Fallback = *replacement;
    }
    else if (const Glyph* question = font->FindGlyph(U'?'))
    {
        font->m_Fallback = *question;
    }
    font->m_Materials = {FontMaterial::Normal(), FontMaterial::Outline(), FontMaterial::Shadow()};
    return font;
}

const Glyph* Font::FindGlyph(char32_t code) const
{
    auto it = m_Glyphs.find(code);
    return it != m_Glyphs.end() ? &it->second : nullptr;
}

const Glyph& Font::GlyphOrFallback(char32_t code) const
{
    const Glyph* glyph = FindGlyph(code);
    return glyph != nullptr ? *glyph : m_Fallback;
}

const FontMaterial* Font::FindMaterial(std::string_view name) const
{
    for (const FontMaterial& material : m_Materials)
    {
        if (material.Name == name)
        {
            return &material;
        }
    }
    return nullptr;
}

} // namespace engine
