/*
 * Checks the short money text and its leading-digit helper, first with fixed examples and then
 * against a second, step-by-step implementation written here. The exponent comes from a
 * single-precision logarithm, which can come out one too high just below a power of ten, so many
 * amounts crowd around those edges. A last test changes the process-wide locale to show that the
 * text keeps its decimal point.
 */
#include "game/economy/LongExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{

using game::LongExtensions;

TEST(LongExtensionsTest, MoneyTexts)
{
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1k"},
        {1001, "1k"},
        {1234, "1.23k"},
        {1999, "1.99k"}, // the fourth digit is dropped, not rounded
        {12345, "12.3k"},
        {123456, "123k"},
        {999999, "999k"},
        {1000000, "1m"},
        {1500000, "1.5m"},
        {999999999, "0.99b"}, // 1e9 in single precision: exponent 9
        {1000000000000ull, "1t"},
        {std::numeric_limits<std::uint64_t>::max(), "18.4Q"},
    };
    for (const auto& [amount, text] : cases)
    {
        EXPECT_EQ(LongExtensions::FormatNumber(amount), text) << amount;
    }
}

TEST(LongExtensionsTest, ThreeLeadingDigitsAndTheSinglePrecisionExponent)
{
    // Starting from -1 shows that the zero case writes the exponent as well, instead of leaving
    // the caller's value alone.
    int pow = -1;
    EXPECT_EQ(LongExtensions::MaxThreeSignificantDigits(0, pow), 0u);
    EXPECT_EQ(pow, 0);
    EXPECT_EQ(LongExtensions::MaxThreeSignificantDigits(98765, pow), 98700u);
    EXPECT_EQ(pow, 4);
    // In single precision this amount becomes 1e9, so the exponent is 9 and the divisor 10^7. The
    // integer division gives 99, which leaves two leading digits instead of three.
    EXPECT_EQ(LongExtensions::MaxThreeSignificantDigits(999999999, pow), 990000000u);
    EXPECT_EQ(pow, 9);
    // 999,999,936 is exactly representable, yet its single-precision
    // logarithm already rounds to 9.
    EXPECT_EQ(LongExtensions::MaxThreeSignificantDigits(999999936, pow), 990000000u);
    EXPECT_EQ(pow, 9);
    EXPECT_EQ(LongExtensions::MaxThreeSignificantDigits(99999999, pow), 99000000u); // 1e8 in single precision
    EXPECT_EQ(pow, 8);
    EXPECT_EQ(LongExtensions::MaxThreeSignificantDigits(99999000, pow), 99900000u); // far enough below 1e8
    EXPECT_EQ(pow, 7);
}

// The money text as the rules state it, one step after another: logarithm
// and powers in single precision, snprintf for "0.##".
std::string LiteralMoneyText(std::uint64_t num)
{
    int pow = 0;
    std::uint64_t t = 0;
    if (num != 0)
    {
        // The outer cast to float matters: for 999,999,936 the double logarithm is just under 9
        // and would truncate to 8, but rounding it to float first gives 9.
        pow = static_cast<int>(static_cast<float>(std::log10(static_cast<double>(static_cast<float>(num)))));
        std::uint64_t p = 1;
        // Below 1000 the loop does not run, p stays 1 and the amount is kept whole. For 12345 the
        // exponent is 4, p becomes 100 and t is 12300.
        for (int i = 0; i < pow - 2; ++i)
        {
            p *= 10;
        }
        t = num / p * p;
    }
    if (pow < 3)
    {
        return std::to_string(t);
    }
    static const char* const Suffixes[] = {"k", "m", "b", "t", "q", "Q", "s", "S", "o", "O"};
    // Each suffix covers three exponents: 3 to 5 give row 0, 6 to 8 give row 1. The largest 64-bit
    // amount has exponent 19 and lands in row 5, and the cap keeps the index inside the table.
    const int row = std::min(pow / 3, 10) - 1;
    const float divisor = static_cast<float>(std::pow(10.0, 3 * (row + 1)));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(static_cast<float>(t) / divisor));
    std::string text = buffer;
    // Two decimals are always printed, so the loop stops at the point at the latest and cannot eat
    // zeros of the whole part: "100.00" becomes "100." and then "100", while "1.50" becomes "1.5".
    while (text.back() == '0')
    {
        text.pop_back();
    }
    if (text.back() == '.')
    {
        text.pop_back();
    }
    return text + Suffixes[row];
}

TEST(LongExtensionsTest, MatchesTheLiteralRulesAcrossTheRange)
{
    std::vector<std::uint64_t> amounts;
    // Around every power of ten, where single precision can move the exponent.
    std::uint64_t power = 1;
    for (int n = 0; n < 20; ++n)
    {
        for (std::uint64_t delta : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{64},
                                    std::uint64_t{1000}, power / 1000, power / 100000000})
        {
            // The delta is capped at the power because the subtraction is unsigned: for power 1
            // and delta 1000 it gives 0 instead of wrapping.
            amounts.push_back(power - std::min(delta, power));
            amounts.push_back(power + delta);
        }
        // 10^19 is the largest power of ten that fits in 64 bits, so the last pass must not
        // multiply again.
        if (n < 19)
        {
            power *= 10;
        }
    }
    std::mt19937_64 random(42);
    for (int i = 0; i < 50000; ++i)
    {
        // Choosing the bit count first spreads the amounts over all magnitudes; plain 64-bit draws
        // would nearly all be huge. The count runs from 1 to 64, so the shift stays between 63 and
        // 0 and never reaches the undefined 64.
        const int bits = 1 + static_cast<int>(random() % 64);
        amounts.push_back(random() >> (64 - bits));
    }
    for (std::uint64_t amount : amounts)
    {
        ASSERT_EQ(LongExtensions::FormatNumber(amount), LiteralMoneyText(amount)) << amount;
    }
}

// A locale whose decimal point is a comma, as in much of Europe.
struct CommaDecimal : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(LongExtensionsTest, NoCommaUnderACommaLocale)
{
    // The new locale takes ownership of the facet and deletes it, so there is no matching delete
    // here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(LongExtensions::FormatNumber(1234), "1.23k");
    EXPECT_EQ(LongExtensions::FormatNumber(45600000), "45.6m");
    EXPECT_EQ(LongExtensions::FormatNumber(999999), "999k");
    EXPECT_EQ(LongExtensions::Format(1500000), "1.5m");
    // The global locale outlives the test, so it is put back. The checks above do not abort on
    // failure, so this line is still reached.
    std::locale::global(previous);
}

} // namespace
