#pragma once
// Font: a TrueType face laid out at start-up into an Alpha8 atlas with glyph
// metrics, plus named material presets. The glyphs are rasterised on the
// atlas's first read, so a run that draws no text never pays for them. Plain
// CPU data: layout and tests need no GPU; the renderer uploads Atlas() (see
// TextureAtlas::Version()).
//
//   auto font = Font::Load(DefaultFontPath);          // throws FontError
//   const Glyph* a = font->FindGlyph(U'A');
//
// Metrics are in texels of the baked size (BakedSize()); a text of size S
// scales them by S / BakedSize().

#include "engine/assets/FontMaterial.h"
#include "engine/assets/TextureAtlas.h"

#include <glm/vec2.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

// Where the UI font is found unless the app passes another path, and the
// Debian package that installs it: Quicksand Bold, a round, friendly face
// under the SIL Open Font License. The browser build packages the same file
// (cmake/Web.cmake reads the path from here).
inline constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
inline constexpr const char* DefaultFontPackage = "fonts-quicksand";

class FontError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct Glyph
{
    char32_t Code = 0;
    glm::vec2 UvMin{0.0f};   // top-left in the atlas
    glm::vec2 UvMax{0.0f};   // bottom-right
    glm::vec2 Size{0.0f};    // bitmap size in texels
    glm::vec2 Bearing{0.0f}; // from the pen on the baseline to the bitmap's top-left; y up
    float Advance = 0.0f;
};

class FontAtlas final : public TextureAtlas
{
public:
    FontAtlas(int width, int height) : TextureAtlas(AtlasFormat::Alpha8, width, height) {}

private:
    friend class Font;
};

struct FontBakeOptions
{
    int PixelSize = 64; // the size glyphs are rasterised at
    // Characters to bake besides printable ASCII and Latin-1.
    std::u32string Extra = U"\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u20AC\u2022\u00D7\uFFFD";
};

class Font
{
public:
    // Bakes the TrueType file at `path`. Throws FontError naming the file and
    // the fix when it is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path, const FontBakeOptions& options = {});

    const std::string& Name() const { return m_Name; }
    std::shared_ptr<const TextureAtlas> Atlas() const { return m_Atlas; }
    float BakedSize() const { return m_BakedSize; }
    float Ascender() const { return m_Ascender; }   // above the baseline, > 0
    float Descender() const { return m_Descender; } // below the baseline, < 0
    float LineHeight() const { return m_LineHeight; }

    // The glyph, or null when the font has none for this character.
    const Glyph* FindGlyph(char32_t code) const;
    // The glyph, or the replacement glyph ('?' or U+FFFD) when missing.
    const Glyph& GlyphOrFallback(char32_t code) const;

    // Presets by name; "Normal", "Outline" and "Shadow" always exist.
    const FontMaterial* FindMaterial(std::string_view name) const;

private:
    Font() = default;

    std::string m_Name;
    std::shared_ptr<FontAtlas> m_Atlas;
    float m_BakedSize = 0.0f;
    float m_Ascender = 0.0f;
    float m_Descender = 0.0f;
    float m_LineHeight = 0.0f;
    std::unordered_map<char32_t, Glyph> m_Glyphs;
    Glyph m_Fallback;
    std::vector<FontMaterial> m_Materials;
};

} // namespace engine
