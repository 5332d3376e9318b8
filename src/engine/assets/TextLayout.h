#pragma once
// Text layout: places the glyphs and inline sprites of a (rich) text inside a
// rectangle. Plain data out, no GPU: the UI draw list turns it into quads.
//
// Coordinates are those of the rectangle's own plane: x right, y up, in the
// same units as the font size. Lines break at '\n', <br>, and - when wrapping
// - at the last space that fits (or inside a word too long for the line).

#include "engine/assets/Font.h"
#include "engine/assets/Sprite.h"

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace engine
{

enum class TextAlignH
{
    Left,
    Center,
    Right,
};

enum class TextAlignV
{
    Top,
    Middle,
    Bottom,
};

struct TextLayoutSettings
{
    float FontSize = 36.0f;
    TextAlignH AlignH = TextAlignH::Left;
    TextAlignV AlignV = TextAlignV::Top;
    bool Wrap = true;
    bool RichText = true;
    float LineSpacing = 1.0f; // multiplies each line's height
    // Digits spaced by their ink, DigitGap (in ems) apart, rather than by the
    // font's advances: in a face whose "4" has wide side bearings, "44" would
    // otherwise show a gap that "00" does not (counters).
    bool EvenDigits = false;
};

inline constexpr float DigitGap = 0.07f;

struct LaidOutGlyph
{
    glm::vec2 Min{0.0f};   // bottom-left
    glm::vec2 Max{0.0f};   // top-right
    glm::vec2 UvMin{0.0f}; // top-left in the font atlas
    glm::vec2 UvMax{0.0f};
    float FontSize = 0.0f;
};

struct LaidOutSprite
{
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    int SpriteIndex = 0; // into the text's sprite set
};

struct TextLayout
{
    std::vector<LaidOutGlyph> Glyphs;
    std::vector<LaidOutSprite> Sprites;
    int LineCount = 0;
    glm::vec2 ContentSize{0.0f}; // widest line, total height
};

// Lays `text` out in the rectangle from `rectMin` (bottom-left) of `rectSize`.
// `sprites` may be null: <sprite=N> tags without a sprite N show as text.
TextLayout LayoutText(std::string_view text, const Font& font, const SpriteSet* sprites,
                      const TextLayoutSettings& settings, glm::vec2 rectMin, glm::vec2 rectSize);

} // namespace engine
