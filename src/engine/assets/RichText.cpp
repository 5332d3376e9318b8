/*
 * Splits text into runs of characters, line breaks and sprites, each carrying the font size in
 * force at that point. The text is decoded first, then read in one pass that keeps a stack of open
 * sizes. A tag is cleaned up and matched, and its effect is either a new run or a change to that
 * stack. Anything not understood stays in the output as ordinary characters, so bad markup raises
 * no error. Plain text takes the same path with tags switched off.
 */
#include "engine/assets/RichText.h"

#include "engine/assets/Utf8.h"
#include "engine/core/NumberText.h"

#include <charconv>
#include <string>

namespace engine
{

namespace
{

constexpr float MinSize = 1.0f;
constexpr float MaxSize = 1000.0f;
// Counts the characters between the brackets, and so bounds the search for a closing '>' after
// each '<'.
constexpr std::size_t MaxTagLength = 64;

class RunBuilder
{
public:
    explicit RunBuilder(std::vector<RichTextRun>& runs) : m_Runs(runs) {}

    void Char(char32_t c, float size)
    {
        // A change of size or a break or sprite in between starts a new run; otherwise characters
        // join the last one. Exact comparison works because sizes are copied, not recomputed.
        if (m_Runs.empty() || m_Runs.back().Type != RichTextRun::Kind::Text || m_Runs.back().Size != size)
        {
            m_Runs.push_back(RichTextRun{RichTextRun::Kind::Text, {}, -1, size});
        }
        m_Runs.back().Text.push_back(c);
    }
    void Break(float size) { m_Runs.push_back(RichTextRun{RichTextRun::Kind::LineBreak, {}, -1, size}); }
    void Sprite(int index, std::u32string_view source, float size)
    {
        // The tag's source text is kept with the sprite, next to its index.
        m_Runs.push_back(RichTextRun{RichTextRun::Kind::Sprite, std::u32string(source), index, size});
    }

private:
    std::vector<RichTextRun>& m_Runs;
};

// The tag body as ASCII, lower case, spaces and quotes dropped; empty when it
// holds anything else (then it is not a tag of ours).
std::string Normalise(std::u32string_view body)
{
    std::string out;
    for (char32_t c : body)
    {
        if (c == U' ' || c == U'"' || c == U'\'')
        {
            continue;
        }
        if (c >= 0x80)
        {
            // An empty result matches none of the tag names, so the caller shows the tag as text.
            return {};
        }
        char ascii = char(c);
        if (ascii >= 'A' && ascii <= 'Z')
        {
            ascii = char(ascii - 'A' + 'a');
        }
        out.push_back(ascii);
    }
    return out;
}

// A whole non-negative number, or -1.
int ParseIndex(std::string_view digits)
{
    int value = -1;
    // Six digits at most, so the value fits easily in an int.
    if (digits.empty() || digits.size() > 6)
    {
        return -1;
    }
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole string must be used up: "12a" gives -1. A minus sign does parse, and the caller's
    // test for index >= 0 turns it away.
    return error == std::errc() && end == digits.data() + digits.size() ? value : -1;
}

// A size value: "60", "60.5", "60px" or "150%" of the base; 0 when bad.
float ParseSize(std::string_view value, float baseSize)
{
    bool percent = false;
    if (value.ends_with("px"))
    {
        value.remove_suffix(2);
    }
    else if (value.ends_with('%'))
    {
        value.remove_suffix(1);
        percent = true;
    }
    if (value.empty() || value.size() > 12)
    {
        return 0.0f;
    }
    float number = 0.0f;
    auto [end, error] = engine::FromChars(value.data(), value.data() + value.size(), number);
    // Written as a negated comparison so that NaN is refused along with zero and negative numbers.
    if (error != std::errc() || end != value.data() + value.size() || !(number > 0.0f))
    {
        return 0.0f;
    }
    // Percentages refer to the base size, not the enclosing tag: "150%" with a base of 40 is 60,
    // even inside another size tag. Results are held between 1 and 1000.
    const float size = percent ? baseSize * number / 100.0f : number;
    return size < MinSize ? MinSize : (size > MaxSize ? MaxSize : size);
}

std::vector<RichTextRun> Parse(std::string_view utf8, float baseSize, bool tags)
{
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<RichTextRun> runs;
    RunBuilder builder(runs);
    // The innermost open size is last. A size left unclosed applies to the end of the text.
    std::vector<float> sizes;
    auto current = [&] { return sizes.empty() ? baseSize : sizes.back(); };

    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char32_t c = text[i];
        if (c == U'\n')
        {
            builder.Break(current());
            continue;
        }
        if (c == U'\r')
        {
            // Dropped so that a "\r\n" pair yields a single break.
            continue;
        }
        if (c != U'<' || !tags)
        {
            builder.Char(c, current());
            continue;
        }
        // A tag runs to the next '>', with no '<' inside and within a sane length.
        std::size_t close = i + 1;
        while (close < text.size() && close - i <= MaxTagLength && text[close] != U'>' &&
               text[close] != U'<' && text[close] != U'\n')
        {
            ++close;
        }
        if (close >= text.size() || text[close] != U'>')
        {
            builder.Char(c, current()); // a lone '<'
            continue;
        }
        const std::u32string_view whole(text.data() + i, close - i + 1);
        // Cuts off both brackets; <Size = "60"> becomes size=60.
        const std::string body = Normalise(whole.substr(1, whole.size() - 2));
        bool understood = false;
        if (body.starts_with("sprite="))
        {
            const int index = ParseIndex(std::string_view(body).substr(7));
            if (index >= 0)
            {
                builder.Sprite(index, whole, current());
                understood = true;
            }
        }
        else if (body.starts_with("size="))
        {
            const float size = ParseSize(std::string_view(body).substr(5), baseSize);
            if (size > 0.0f)
            {
                sizes.push_back(size);
                understood = true;
            }
        }
        else if (body == "/size" && !sizes.empty())
        {
            // Returns to the enclosing size. With nothing open, the closing tag fails the test
            // above and appears as text.
            sizes.pop_back();
            understood = true;
        }
        else if (body == "br" || body == "br/")
        {
            builder.Break(current());
            understood = true;
        }
        if (understood)
        {
            // The loop's own increment then steps past the '>'.
            i = close;
        }
        else
        {
            builder.Char(c, current()); // shown as text; the rest follows as characters
        }
    }
    return runs;
}

} // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text, float baseSize)
{
    return Parse(text, baseSize, true);
}

std::vector<RichTextRun> ParsePlainText(std::string_view text, float baseSize)
{
    // Newlines still become breaks here; only '<' loses its special meaning.
    return Parse(text, baseSize, false);
}

} // namespace engine
