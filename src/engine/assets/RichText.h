#pragma once
// Rich-text parsing for UI texts. Understood tags:
//   <sprite=N>          draws sprite N of the text's sprite set
//   <size=N> ... </size> font size N (also N% of the base size); nests
//   <br>                line break (as is a '\n' character)
// Anything else that looks like a tag (unknown names, bad numbers, a '<'
// without '>', a </size> with nothing open) is shown as the text it is. An
// open <size> without its </size> lasts to the end. Never throws.

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct RichTextRun
{
    enum class Kind
    {
        Text,
        Sprite,
        LineBreak,
    };

    Kind Type = Kind::Text;
    std::u32string Text; // Text: the characters; Sprite: the tag's own text
    int SpriteIndex = -1;
    float Size = 0.0f; // the font size in effect
};

// Splits `text` (UTF-8) into runs; consecutive characters of one size form one run.
std::vector<RichTextRun> ParseRichText(std::string_view text, float baseSize);
// The same with tags left as text (rich text off); line breaks still break.
std::vector<RichTextRun> ParsePlainText(std::string_view text, float baseSize);

} // namespace engine
