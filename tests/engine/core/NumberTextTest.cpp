/*
 * Compares the fallback number parsing and printing with std::from_chars and std::to_chars, which
 * supply the expected results. Parsing runs over a fixed list of edge cases at float and double
 * width and must agree on error, end position and value. Printing runs over chosen floats and
 * random ones and must give identical text.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace engine
{
namespace
{

// The fallbacks must behave as the standard library's from_chars/to_chars, so
// the browser build reads and writes numbers exactly as the desktop does.

TEST(NumberTextTest, FallbackParsingMatchesFromChars)
{
    // Covers full matches, partial ones and failures. from_chars accepts no leading space or plus
    // sign, stops after 12 in "12px", and reads only the 0 of "0x1p3". 1e50 and 1e-50 are out of
    // range for a float but not for a double, and 1e400 is for both.
    const char* cases[] = {"0.8",
                           "12",
                           "-3.5e2",
                           "1e-50",
                           "1e50",
                           "1e400",
                           "  1",
                           "+1",
                           "0x1p3",
                           ".5",
                           "5.",
                           "abc",
                           "",
                           "-",
                           "inf",
                           "-nan",
                           "12px",
                           "3.25%",
                           "1e",
                           "1e+",
                           "007",
                           "-0",
                           "1.17549435e-38",
                           "340282346638528859811704183484516925440"};
    for (const char* text : cases)
    {
        const char* last = text + std::strlen(text);
        for (int bits : {32, 64})
        {
            double expected = 42.0;
            std::from_chars_result want{};
            if (bits == 32)
            {
                // Read as a float, so that the text is rounded once, straight to 32 bits. The
                // fallback must return that rounded value in its double: for 0.8 that is about
                // 0.8000000119, not the double nearest to 0.8.
                float value = 42.0f;
                want = std::from_chars(text, last, value);
                expected = value;
            }
            else
            {
                want = std::from_chars(text, last, expected);
            }
            double got = 42.0;
            const std::from_chars_result have = detail::ParseFloating(text, last, got, bits);
            EXPECT_EQ(have.ec, want.ec) << "'" << text << "' at " << bits << " bits";
            EXPECT_EQ(have.ptr - text, want.ptr - text) << "'" << text << "' at " << bits << " bits";
            // Values are compared only after a successful parse, and NaN is left out because it
            // never equals itself.
            if (want.ec == std::errc() && !std::isnan(expected))
            {
                EXPECT_EQ(got, expected) << "'" << text << "' at " << bits << " bits";
            }
        }
    }
}

TEST(NumberTextTest, FallbackShortestTextMatchesToChars)
{
    auto standard = [](float value)
    {
        char buffer[32];
        // to_chars writes no terminating zero, so the string is cut at the returned pointer.
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
        return std::string(buffer, result.ptr);
    };
    std::vector<float> values = {0.4f,          3.0f,  100.0f,  0.8f,         12.5f,
                                 -0.004f,       1e10f, 1.5e-7f, 123456789.0f, 1e-45f,
                                 3.4028235e38f, 0.0f,  -0.0f,   65536.0f,     0.1f + 0.2f};
    std::mt19937 random(7);
    // Random bit patterns reach all exponents, tiny and huge, which a uniform range of values
    // would hardly do. Infinities and NaNs are dropped below. The standard leaves the
    // distribution's algorithm open, so the values can differ between libraries despite the fixed
    // seed.
    std::uniform_int_distribution<std::uint32_t> bits;
    while (values.size() < 2000)
    {
        const std::uint32_t pattern = bits(random);
        float value = 0.0f;
        std::memcpy(&value, &pattern, sizeof(value));
        if (std::isfinite(value))
        {
            values.push_back(value);
        }
    }
    for (float value : values)
    {
        EXPECT_EQ(detail::ShortestFloatText(value), standard(value)) << value;
    }
}

} // namespace
} // namespace engine
