/*
 * Checks the rich text parser by flattening its runs into a short string and comparing that with
 * the expected one. Valid size and sprite tags shape the runs, while broken or unknown tags must
 * come through as literal text. A second test feeds it random bytes from a fixed seed and checks
 * the sizes that result.
 */
#include "engine/assets/RichText.h"
#include "engine/assets/Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace engine
{
namespace
{

using Kind = RichTextRun::Kind;

// A compact picture of the runs: text as is, sprites as [N], breaks as |,
// and a run's size in braces when it is not the base size 40.
std::string Describe(const std::vector<RichTextRun>& runs)
{
    std::string out;
    for (const RichTextRun& run : runs)
    {
        // The prefix also shows where an outer size is restored: in the nested case c gets {60}
        // again, and d, back at 40, gets none.
        std::string size = run.Size != 40.0f ? "{" + std::to_string(int(run.Size)) + "}" : "";
        switch (run.Type)
        {
        case Kind::Text:
            out += size + EncodeUtf8(run.Text);
            break;
        case Kind::Sprite:
            out += size + "[" + std::to_string(run.SpriteIndex) + "]";
            break;
        case Kind::LineBreak:
            out += "|";
            break;
        }
    }
    return out;
}

TEST(RichTextTest, TagsAndTheirMistakes)
{
    struct Case
    {
        const char* Input;
        const char* Expected;
    };
    // A percentage is taken of the base size, so 150% of 40 gives 60, and tag names ignore case.
    // After a doubled opening bracket only the first one is text.
    const Case cases[] = {
        {"1.5K <sprite=0>", "1.5K [0]"},
        {"<size=60>Awerage Incomes</size>\n<sprite=0> 12/s", "{60}Awerage Incomes|[0] 12/s"},
        {"<size=60>a<size=20>b</size>c</size>d", "{60}a{20}b{60}cd"},
        {"<SIZE=\"150%\">x</size>", "{60}x"},
        {"<size=60>open to the end", "{60}open to the end"},
        {"a<br>b", "a|b"},
        // Shown as text:
        {"</size>x", "</size>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"<size=-5>x", "<size=-5>x"},
        {"<sprite=>x", "<sprite=>x"},
        {"<sprite=99999999>", "<sprite=99999999>"},
        {"<b>bold</b>", "<b>bold</b>"},
        {"a < b > c", "a < b > c"},
        {"unclosed <sprite=1", "unclosed <sprite=1"},
        {"<<sprite=2>", "<[2]"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Describe(ParseRichText(c.Input, 40.0f)), c.Expected) << "input: " << c.Input;
    }
    // Plain text keeps its tags as written but still breaks at a newline.
    EXPECT_EQ(Describe(ParsePlainText("<size=60>a\nb", 40.0f)), "<size=60>a|b");
}

TEST(RichTextTest, AnyBytesParseWithoutCrashing)
{
    // Mostly tag characters, so that random strings often come close to a real tag, plus bytes
    // that form broken UTF-8.
    const std::string alphabet = "<>=/sizeprt0123456789%\"\n \xC3\xA9\xFF\x80";
    std::mt19937 random(1234);
    for (int round = 0; round < 2000; ++round)
    {
        std::string text;
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i)
        {
            text.push_back(alphabet[random() % alphabet.size()]);
        }
        const auto runs = ParseRichText(text, 40.0f);
        for (const RichTextRun& run : runs)
        {
            ASSERT_GE(run.Size, 1.0f);
            ASSERT_LE(run.Size, 1000.0f);
        }
    }
    // The two bytes start a three-byte sequence, and each becomes its own replacement character.
    EXPECT_EQ(DecodeUtf8("a\xE2\x82"), U"a\uFFFD\uFFFD"); // truncated sequence
}

} // namespace
} // namespace engine
