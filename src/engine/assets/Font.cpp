#include "engine/assets/Font.h"

#include "engine/assets/ShelfPacker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace engine
{

namespace
{

// Owns a FreeType library and face for the length of one bake.
struct FreeTypeFace
{
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    ~FreeTypeFace()
    {
        if (Face != nullptr)
        {
            FT_Done_Face(Face);
        }
        if (Library != nullptr)
        {
            FT_Done_FreeType(Library);
        }
    }
};

struct Bitmap
{
    Glyph Metrics;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Alpha;
};

float FromFixed(FT_Pos value)
{
    return float(value) / 64.0f;
}

} // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, const FontBakeOptions& options)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        throw FontError("Font file '" + path +
                        "' not found: install the Debian package fonts-dejavu-core (scripts/setup does) "
                        "or pass the path of another TrueType file.");
    }
    FreeTypeFace ft;
    if (FT_Init_FreeType(&ft.Library) != 0)
    {
        throw FontError("FreeType could not start, so the font '" + path + "' cannot be baked.");
    }
    if (FT_New_Face(ft.Library, path.c_str(), 0, &ft.Face) != 0)
    {
        throw FontError("Font file '" + path +
                        "' is not a font FreeType can read: pass a TrueType (.ttf) file.");
    }
    const int pixelSize = std::clamp(options.PixelSize, 4, 512);
    if (FT_Set_Pixel_Sizes(ft.Face, 0, FT_UInt(pixelSize)) != 0)
    {
        throw FontError("Font file '" + path + "' cannot be scaled to " + std::to_string(pixelSize) +
                        " pixels.");
    }

    std::u32string wanted;
    for (char32_t c = 32; c < 127; ++c)
    {
        wanted.push_back(c);
    }
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
    {
        wanted.push_back(c);
    }
    wanted += options.Extra;

    std::vector<Bitmap> bitmaps;
    for (char32_t code : wanted)
    {
        const FT_UInt index = FT_Get_Char_Index(ft.Face, FT_ULong(code));
        if (index == 0 && code != U' ')
        {
            continue; // the face has no such glyph
        }
        if (FT_Load_Glyph(ft.Face, index, FT_LOAD_RENDER) != 0)
        {
            continue;
        }
        const FT_GlyphSlot slot = ft.Face->glyph;
        Bitmap bitmap;
        bitmap.Width = int(slot->bitmap.width);
        bitmap.Height = int(slot->bitmap.rows);
        bitmap.Alpha.resize(std::size_t(bitmap.Width) * std::size_t(bitmap.Height));
        for (int y = 0; y < bitmap.Height; ++y)
        {
            std::memcpy(&bitmap.Alpha[std::size_t(y) * std::size_t(bitmap.Width)],
                        slot->bitmap.buffer + std::ptrdiff_t(y) * slot->bitmap.pitch,
                        std::size_t(bitmap.Width));
        }
        bitmap.Metrics.Code = code;
        bitmap.Metrics.Size = glm::vec2(bitmap.Width, bitmap.Height);
        bitmap.Metrics.Bearing = glm::vec2(slot->bitmap_left, slot->bitmap_top);
        bitmap.Metrics.Advance = FromFixed(slot->advance.x);
        bitmaps.push_back(std::move(bitmap));
    }
    if (bitmaps.empty())
    {
        throw FontError("Font file '" + path + "' has none of the Latin characters the UI needs.");
    }

    constexpr int AtlasWidth = 1024;
    constexpr int Padding = 2;
    ShelfPacker packer(AtlasWidth, Padding);
    std::vector<glm::ivec2> places;
    for (const Bitmap& bitmap : bitmaps)
    {
        places.push_back(*packer.Insert(bitmap.Width, bitmap.Height));
    }

    std::shared_ptr<Font> font(new Font());
    font->m_Name = std::filesystem::path(path).stem().string();
    font->m_Atlas = std::make_shared<FontAtlas>(AtlasWidth, NextPowerOfTwo(packer.UsedHeight()));
    font->m_BakedSize = float(pixelSize);
    font->m_Ascender = FromFixed(ft.Face->size->metrics.ascender);
    font->m_Descender = FromFixed(ft.Face->size->metrics.descender);
    font->m_LineHeight = FromFixed(ft.Face->size->metrics.height);

    FontAtlas& atlas = *font->m_Atlas;
    std::vector<std::uint8_t>& pixels = atlas.MutablePixels();
    const glm::vec2 atlasSize(atlas.Width(), atlas.Height());
    for (std::size_t i = 0; i < bitmaps.size(); ++i)
    {
        Bitmap& bitmap = bitmaps[i];
        for (int y = 0; y < bitmap.Height; ++y)
        {
            std::memcpy(
                &pixels[std::size_t(places[i].y + y) * std::size_t(atlas.Width()) + std::size_t(places[i].x)],
                &bitmap.Alpha[std::size_t(y) * std::size_t(bitmap.Width)], std::size_t(bitmap.Width));
        }
        bitmap.Metrics.UvMin = glm::vec2(places[i]) / atlasSize;
        bitmap.Metrics.UvMax = glm::vec2(places[i] + glm::ivec2(bitmap.Width, bitmap.Height)) / atlasSize;
        font->m_Glyphs[bitmap.Metrics.Code] = bitmap.Metrics;
    }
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

void Font::AddMaterial(FontMaterial material)
{
    for (FontMaterial& existing : m_Materials)
    {
        if (existing.Name == material.Name)
        {
            existing = std::move(material);
            return;
        }
    }
    m_Materials.push_back(std::move(material));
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
