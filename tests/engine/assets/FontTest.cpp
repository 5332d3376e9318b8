#include "engine/assets/Font.h"
#include "engine/assets/TextLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine
{
namespace
{

std::shared_ptr<Font> LoadUiFont()
{
    try
    {
        return Font::Load(DefaultFontPath);
    }
    catch (const FontError& error)
    {
        ADD_FAILURE() << error.what();
        return nullptr;
    }
}

TEST(FontTest, BakesEveryPrintableAsciiGlyphIntoTheAtlas)
{
    const auto font = LoadUiFont();
    ASSERT_NE(font, nullptr);
    const TextureAtlas& atlas = *font->Atlas();
    EXPECT_EQ(atlas.Format(), AtlasFormat::Alpha8);
    EXPECT_EQ(atlas.Pixels().size(), std::size_t(atlas.Width()) * std::size_t(atlas.Height()));
    EXPECT_GT(font->Ascender(), 0.0f);
    EXPECT_LT(font->Descender(), 0.0f);
    for (char32_t c = 33; c < 127; ++c)
    {
        const Glyph* glyph = font->FindGlyph(c);
        ASSERT_NE(glyph, nullptr) << "missing glyph " << int(c);
        EXPECT_GT(glyph->Advance, 0.0f);
        EXPECT_GT(glyph->Size.x * glyph->Size.y, 0.0f);
        // Its bitmap is in the atlas: some texel inside its UV rectangle is inked.
        const int x0 = int(glyph->UvMin.x * float(atlas.Width()));
        const int y0 = int(glyph->UvMin.y * float(atlas.Height()));
        int inked = 0;
        for (int y = y0; y < y0 + int(glyph->Size.y); ++y)
        {
            for (int x = x0; x < x0 + int(glyph->Size.x); ++x)
            {
                inked += atlas.Pixels()[std::size_t(y) * std::size_t(atlas.Width()) + std::size_t(x)] > 128;
            }
        }
        EXPECT_GT(inked, 0) << "glyph " << int(c) << " has no ink";
    }
    EXPECT_NE(font->FindMaterial("Outline"), nullptr);
    EXPECT_NE(font->FindMaterial("Shadow"), nullptr);
}

TEST(FontTest, MissingFileNamesTheFix)
{
    try
    {
        Font::Load("/nonexistent/NoSuchFont.ttf");
        FAIL() << "expected a FontError";
    }
    catch (const FontError& error)
    {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find(DefaultFontPackage), std::string::npos);
    }
}

TEST(FontTest, LayoutWrapsAlignsAndPlacesInlineSprites)
{
    const auto font = LoadUiFont();
    ASSERT_NE(font, nullptr);
    SpriteSet sprites;
    sprites.Sprites.push_back(Sprite{nullptr, "Coin", {0, 0}, {1, 1}, {64, 64}, {}});
    TextLayoutSettings settings;
    settings.FontSize = 40.0f;
    settings.AlignH = TextAlignH::Center;

    // Two words too wide for one line break at the space.
    const glm::vec2 size(font->FindGlyph(U'W')->Advance * 40.0f / 64.0f * 6.0f, 400.0f);
    const TextLayout wrapped = LayoutText("WWWW WWWW", *font, &sprites, settings, {0.0f, 0.0f}, size);
    EXPECT_EQ(wrapped.LineCount, 2);
    EXPECT_EQ(wrapped.Glyphs.size(), 8u);
    EXPECT_LT(wrapped.Glyphs[4].Max.y, wrapped.Glyphs[0].Min.y); // second line below the first
    EXPECT_LE(wrapped.Glyphs[3].Max.x, size.x);                  // the line fits
    EXPECT_NEAR(wrapped.Glyphs[0].Min.x - 0.0f, size.x - wrapped.Glyphs[3].Max.x, 4.0f); // centred

    // Size tag, line break and a coin: the big first line is taller than the second.
    const TextLayout rich = LayoutText("<size=60>Big</size>\n<sprite=0> 12/s", *font, &sprites, settings,
                                       {0.0f, 0.0f}, {800.0f, 400.0f});
    EXPECT_EQ(rich.LineCount, 2);
    ASSERT_EQ(rich.Sprites.size(), 1u);
    EXPECT_EQ(rich.Sprites[0].SpriteIndex, 0);
    EXPECT_GT(rich.Glyphs[0].FontSize, rich.Glyphs[3].FontSize);
    EXPECT_LT(rich.Sprites[0].Max.y, rich.Glyphs[0].Min.y);
    EXPECT_LT(rich.Sprites[0].Max.x, rich.Glyphs[3].Min.x); // the coin comes before "12/s"

    // A sprite the set does not have shows its tag as text; no wrap keeps one line.
    settings.Wrap = false;
    const TextLayout missing =
        LayoutText("<sprite=3>", *font, &sprites, settings, {0.0f, 0.0f}, {10.0f, 10.0f});
    EXPECT_EQ(missing.Sprites.size(), 0u);
    EXPECT_EQ(missing.Glyphs.size(), 10u);
    EXPECT_EQ(missing.LineCount, 1);
}

// The ink gap between two digits: the next glyph's left edge minus this one's right.
float InkGap(const TextLayout& layout, std::size_t first)
{
    return layout.Glyphs[first + 1].Min.x - layout.Glyphs[first].Max.x;
}

// The UI face's "4" has wide side bearings: laid out by its advances "44"
// shows a gap that "00" does not; with even digits every pair is as far apart.
TEST(FontTest, EvenDigitsAreSpacedByTheirInk)
{
    const auto font = LoadUiFont();
    ASSERT_NE(font, nullptr);
    TextLayoutSettings settings;
    settings.FontSize = 84.0f;
    settings.Wrap = false;
    const auto gaps = [&](const char* text)
    {
        const TextLayout layout = LayoutText(text, *font, nullptr, settings, {0.0f, 0.0f}, {2000.0f, 200.0f});
        std::vector<float> result;
        for (std::size_t i = 0; i + 1 < layout.Glyphs.size(); ++i)
        {
            result.push_back(InkGap(layout, i));
        }
        return result;
    };
    EXPECT_GT(gaps("44")[0] - gaps("00")[0], 3.0f); // the fault, as the font's advances have it

    settings.EvenDigits = true;
    const float expected = DigitGap * settings.FontSize;
    for (const char* text : {"44", "00", "1234567890", "41"})
    {
        for (float gap : gaps(text))
        {
            EXPECT_NEAR(gap, expected, 1.5f) << text;
        }
    }
    // Letters keep the font's spacing.
    const TextLayout mixed = LayoutText("4k", *font, nullptr, settings, {0.0f, 0.0f}, {2000.0f, 200.0f});
    settings.EvenDigits = false;
    const TextLayout plain = LayoutText("kk", *font, nullptr, settings, {0.0f, 0.0f}, {2000.0f, 200.0f});
    ASSERT_EQ(mixed.Glyphs.size(), 2u);
    EXPECT_NEAR(mixed.Glyphs[1].Max.x - mixed.Glyphs[1].Min.x, plain.Glyphs[1].Max.x - plain.Glyphs[1].Min.x,
                0.01f);
}

} // namespace
} // namespace engine
