/*
 * Turns a text into positioned glyph and sprite quads in four passes. MakeItems flattens the
 * parsed runs into one list of items with their advances already scaled. LayoutText then cuts that
 * list into lines, which are index ranges into it, and MeasureLine gives each line its width and
 * vertical extents. The last pass walks the lines from the top down, moving a pen along the
 * baseline. Alignment has to wait for the measuring, since it depends on line widths and total
 * height.
 */
#include "engine/assets/TextLayout.h"

#include "engine/assets/RichText.h"

#include <algorithm>

namespace engine
{

namespace
{

// Inline sprites stand as tall as the font's ascender and sink a little below
// the baseline, like a capital letter with a coin's roundness.
constexpr float SpriteSink = 0.5f;    // share of the descender below the baseline
constexpr float SpriteSpacing = 0.1f; // gap after a sprite, share of its height

// One unit of layout that is never split. GlyphData points into the font, so the font's glyphs
// must stay in place until LayoutText returns.
struct Item
{
    enum class Kind
    {
        Glyph,
        Sprite,
        Break,
    };
    Kind Type = Kind::Glyph;
    char32_t Code = 0;
    const Glyph* GlyphData = nullptr;
    int SpriteIndex = -1;
    float Size = 0.0f;
    float Advance = 0.0f;
    float InkShift = 0.0f; // moves the glyph's bitmap from its bearing (even digits)
    float SpriteWidth = 0.0f;
    float SpriteHeight = 0.0f;
};

struct Line
{
    std::size_t Begin = 0;
    std::size_t End = 0; // exclusive
    float Width = 0.0f;
    float Ascent = 0.0f;
    float Descent = 0.0f;
    float Height = 0.0f;
};

std::vector<Item> MakeItems(std::string_view text, const Font& font, const SpriteSet* sprites,
                            const TextLayoutSettings& settings)
{
    const std::vector<RichTextRun> runs =
        settings.RichText ? ParseRichText(text, settings.FontSize) : ParsePlainText(text, settings.FontSize);
    std::vector<Item> items;
    auto addChars = [&](std::u32string_view chars, float size)
    {
        // Font metrics are in units of the baked size; this converts them to the size of the run.
        const float scale = size / font.BakedSize();
        for (char32_t c : chars)
        {
            Item item;
            item.Code = c;
            item.GlyphData = &font.GlyphOrFallback(c);
            item.Size = size;
            item.Advance = item.GlyphData->Advance * scale;
            // Digits without ink keep the font's advance, as there is no ink width to space them
            // by.
            if (settings.EvenDigits && c >= U'0' && c <= U'9' && item.GlyphData->Size.x > 0.0f)
            {
                // Half the gap goes on each side of the ink: at size 100 the gap is 7, so ink 40
                // wide advances by 47 and starts 3.5 after the pen, whatever its bearing was.
                const float gap = DigitGap * size;
                item.Advance = item.GlyphData->Size.x * scale + gap;
                item.InkShift = gap * 0.5f - item.GlyphData->Bearing.x * scale;
            }
            items.push_back(item);
        }
    };
    for (const RichTextRun& run : runs)
    {
        switch (run.Type)
        {
        case RichTextRun::Kind::Text:
            addChars(run.Text, run.Size);
            break;
        case RichTextRun::Kind::LineBreak:
            items.push_back(Item{Item::Kind::Break, U'\n', nullptr, -1, run.Size, 0.0f, 0.0f, 0.0f});
            break;
        case RichTextRun::Kind::Sprite:
            // With no such sprite in the set, the tag's own text is laid out as ordinary
            // characters.
            if (sprites == nullptr || run.SpriteIndex >= int(sprites->Sprites.size()))
            {
                addChars(run.Text, run.Size);
            }
            else
            {
                const Sprite& sprite = sprites->Sprites[std::size_t(run.SpriteIndex)];
                const float height = font.Ascender() * run.Size / font.BakedSize();
                // Height follows the font and width the picture's proportions: at height 15 a
                // 64x32 sprite is 30 wide and advances 31.5. A sprite of zero height is taken as
                // square.
                const float aspect = sprite.Size.y > 0.0f ? sprite.Size.x / sprite.Size.y : 1.0f;
                Item item;
                item.Type = Item::Kind::Sprite;
                item.SpriteIndex = run.SpriteIndex;
                item.Size = run.Size;
                item.SpriteHeight = height;
                item.SpriteWidth = height * aspect;
                item.Advance = item.SpriteWidth + height * SpriteSpacing;
                items.push_back(item);
            }
            break;
        }
    }
    return items;
}

bool IsSpace(const Item& item)
{
    return item.Type == Item::Kind::Glyph &&
           (item.Code == U' ' || item.Code == U'\t' || item.Code == U'\u00A0');
}

// Fills in all but the range of the line. Mixed sizes share one baseline, so the largest ascent,
// descent and height among the items count.
void MeasureLine(Line& line, const std::vector<Item>& items, const Font& font, float fallbackSize)
{
    line.Width = 0.0f;
    float trailing = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float height = 0.0f;
    auto include = [&](float size)
    {
        const float scale = size / font.BakedSize();
        ascent = std::max(ascent, font.Ascender() * scale);
        // The descent is zero or negative, as y points up; the minimum is the deepest one.
        descent = std::min(descent, font.Descender() * scale);
        height = std::max(height, font.LineHeight() * scale);
    };
    for (std::size_t i = line.Begin; i < line.End; ++i)
    {
        const Item& item = items[i];
        include(item.Size);
        line.Width += item.Advance;
        // Anything but a space resets the sum, so only the run at the end is taken off: advances
        // 10, 10, 5, 5 with two final spaces leave a width of 20.
        trailing = IsSpace(item) ? trailing + item.Advance : 0.0f;
    }
    // An empty line has no items to measure but must still take up height.
    if (line.Begin == line.End)
    {
        include(fallbackSize);
    }
    line.Width -= trailing; // trailing spaces do not count for alignment
    line.Ascent = ascent;
    line.Descent = descent;
    line.Height = std::max(height, ascent - descent);
}

} // namespace

TextLayout LayoutText(std::string_view text, const Font& font, const SpriteSet* sprites,
                      const TextLayoutSettings& settings, glm::vec2 rectMin, glm::vec2 rectSize)
{
    TextLayout layout;
    // Each scale divides by the baked size, so a font without one yields an empty layout with no
    // lines.
    if (font.BakedSize() <= 0.0f)
    {
        return layout;
    }
    const std::vector<Item> items = MakeItems(text, font, sprites, settings);

    // Break into lines.
    std::vector<Line> lines;
    const float maxWidth = rectSize.x;
    std::size_t lineStart = 0;
    std::size_t lastSpace = SIZE_MAX;
    float x = 0.0f;
    float lineSize = settings.FontSize;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const Item& item = items[i];
        if (item.Type == Item::Kind::Break)
        {
            lines.push_back(Line{lineStart, i});
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            x = 0.0f;
            lineSize = item.Size;
            continue;
        }
        // Spaces may hang over the edge, and the first item of a line stays even when it is too
        // wide; otherwise the same item would be carried over forever.
        if (settings.Wrap && maxWidth > 0.0f && i > lineStart && !IsSpace(item) &&
            x + item.Advance > maxWidth)
        {
            if (lastSpace != SIZE_MAX)
            {
                // The space broken at belongs to neither line. With advances of 10 and a width of
                // 50, "abc defg" overflows at "e", giving "abc" and a new line that starts again
                // from "d".
                lines.push_back(Line{lineStart, lastSpace});
                lineStart = lastSpace + 1;
            }
            else
            {
                lines.push_back(Line{lineStart, i});
                lineStart = i;
            }
            lastSpace = SIZE_MAX;
            x = 0.0f;
            // The loop's increment brings i back to lineStart, which is at least 1 here, so the
            // subtraction cannot wrap round.
            i = lineStart - 1; // lay the carried-over items out again on the new line
            continue;
        }
        if (IsSpace(item))
        {
            lastSpace = i;
        }
        x += item.Advance;
    }
    // The rest always forms a line, so an empty text has one line and a final line break adds an
    // empty one.
    lines.push_back(Line{lineStart, items.size()});
    for (Line& line : lines)
    {
        MeasureLine(line, items, font, lineSize);
    }

    float total = 0.0f;
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        // Spacing applies between lines, not after the last: three lines of 40 at spacing 1.5 make
        // 60 + 60 + 40 = 160.
        total += k + 1 < lines.size() ? lines[k].Height * settings.LineSpacing : lines[k].Height;
    }
    float top = rectMin.y + rectSize.y;
    if (settings.AlignV == TextAlignV::Middle)
    {
        top = rectMin.y + rectSize.y * 0.5f + total * 0.5f;
    }
    else if (settings.AlignV == TextAlignV::Bottom)
    {
        top = rectMin.y + total;
    }

    float widest = 0.0f;
    for (const Line& line : lines)
    {
        widest = std::max(widest, line.Width);
        float pen = rectMin.x;
        if (settings.AlignH == TextAlignH::Center)
        {
            // A line wider than the rectangle gives a negative offset and sticks out equally on
            // both sides.
            pen = rectMin.x + (rectSize.x - line.Width) * 0.5f;
        }
        else if (settings.AlignH == TextAlignH::Right)
        {
            pen = rectMin.x + rectSize.x - line.Width;
        }
        const float baseline = top - line.Ascent;
        for (std::size_t i = line.Begin; i < line.End; ++i)
        {
            const Item& item = items[i];
            if (item.Type == Item::Kind::Sprite)
            {
                // A negative descender puts the sprite's bottom below the baseline: at -8 it sinks
                // by 4.
                const float descender = font.Descender() * item.Size / font.BakedSize();
                const glm::vec2 min(pen, baseline + descender * SpriteSink);
                layout.Sprites.push_back(LaidOutSprite{
                    min, min + glm::vec2(item.SpriteWidth, item.SpriteHeight), item.SpriteIndex});
            }
            else if (item.Type == Item::Kind::Glyph && item.GlyphData->Size.x > 0.0f &&
                     item.GlyphData->Size.y > 0.0f)
            {
                const float scale = item.Size / font.BakedSize();
                const Glyph& glyph = *item.GlyphData;
                // For evenly spaced digits InkShift cancels the bearing and leaves half the gap;
                // for other glyphs it is zero.
                const glm::vec2 topLeft(pen + glyph.Bearing.x * scale + item.InkShift,
                                        baseline + glyph.Bearing.y * scale);
                LaidOutGlyph quad;
                quad.Min = {topLeft.x, topLeft.y - glyph.Size.y * scale};
                quad.Max = {topLeft.x + glyph.Size.x * scale, topLeft.y};
                quad.UvMin = glyph.UvMin;
                quad.UvMax = glyph.UvMax;
                quad.FontSize = item.Size;
                layout.Glyphs.push_back(quad);
            }
            // Items without a quad, such as spaces, still move the pen.
            pen += item.Advance;
        }
        top -= line.Height * settings.LineSpacing;
    }
    layout.LineCount = int(lines.size());
    layout.ContentSize = {widest, total};
    return layout;
}

} // namespace engine
