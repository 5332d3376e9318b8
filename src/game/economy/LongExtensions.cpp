#include "game/economy/LongExtensions.h"

#include <array>
#include <bit>
#include <cmath>

namespace game
{

namespace
{

// The exponent of an amount: log10 of its single-precision value, in single
// precision, truncated toward zero.
int ExponentByLog(std::uint64_t num)
{
    const float value = static_cast<float>(num);
    return static_cast<int>(static_cast<float>(std::log10(static_cast<double>(value))));
}

// That exponent is a step function of the amount, so it is read from the
// smallest amount of each exponent instead of taking a logarithm per call.
// MinAmountOfExponent[n] is the first amount whose exponent is n (n = 1..19).
struct ExponentTable
{
    std::array<std::uint64_t, 20> MinAmountOfExponent{};
    std::array<std::uint64_t, 20> PowersOfTen{};

    ExponentTable()
    {
        std::uint64_t power = 1;
        for (int n = 0; n < 20; ++n)
        {
            PowersOfTen[n] = power;
            power *= n < 19 ? 10 : 1;
        }
        MinAmountOfExponent[0] = 0;
        for (int n = 1; n < 20; ++n)
        {
            // Near 10^n single precision can round up into exponent n from
            // below, so search downwards from 10^n, then upwards.
            std::uint64_t low = PowersOfTen[n] - PowersOfTen[n] / 1000;
            std::uint64_t high = PowersOfTen[n] + PowersOfTen[n] / 1000;
            while (low < high) // first amount in [low, high] with exponent >= n
            {
                const std::uint64_t mid = low + (high - low) / 2;
                if (ExponentByLog(mid) >= n)
                {
                    high = mid;
                }
                else
                {
                    low = mid + 1;
                }
            }
            MinAmountOfExponent[n] = low;
        }
    }

    int Exponent(std::uint64_t num) const
    {
        // A guess from the bit length (floor(log10) or one above it), then a
        // step or two along the table.
        const int bits = 64 - std::countl_zero(num);
        int pow = (bits * 1233 >> 12) - 1;
        pow = pow < 0 ? 0 : pow;
        while (pow > 0 && num < MinAmountOfExponent[pow])
        {
            --pow;
        }
        while (pow < 19 && num >= MinAmountOfExponent[pow + 1])
        {
            ++pow;
        }
        return pow;
    }
};

// Built on first use, so money texts work from any static initialiser too.
const ExponentTable& Table()
{
    static const ExponentTable table;
    return table;
}

struct SuffixRow
{
    int MinPow;
    char Suffix;
    float Divisor;
};

// First row whose lower bound the exponent reaches, from the top.
constexpr std::array<SuffixRow, 10> Suffixes{{
    {30, 'O', 1e30f},
    {27, 'o', 1e27f},
    {24, 'S', 1e24f},
    {21, 's', 1e21f},
    {18, 'Q', 1e18f},
    {15, 'q', 1e15f},
    {12, 't', 1e12f},
    {9, 'b', 1e9f},
    {6, 'm', 1e6f},
    {3, 'k', 1e3f},
}};

std::size_t WriteDecimal(std::uint64_t value, char* out)
{
    char digits[20];
    std::size_t count = 0;
    do
    {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = 0; i < count; ++i)
    {
        out[i] = digits[count - 1 - i];
    }
    return count;
}

// x in the "0.##" pattern: at least one integer digit, at most two decimals,
// no trailing zeros, no grouping, full stop as decimal point.
std::size_t WriteTwoDecimals(float x, char* out)
{
    // x is a three-digit amount over a power of ten, so it lies within single
    // precision's error of a value with at most two decimals: rounding to
    // hundredths recovers exactly that value.
    const auto hundredths = static_cast<std::uint64_t>(std::llround(static_cast<double>(x) * 100.0));
    std::size_t length = WriteDecimal(hundredths / 100, out);
    const auto fraction = static_cast<unsigned>(hundredths % 100);
    if (fraction != 0)
    {
        out[length++] = '.';
        out[length++] = static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
        {
            out[length++] = static_cast<char>('0' + fraction % 10);
        }
    }
    return length;
}

} // namespace

std::uint64_t LongExtensions::MaxThreeSignificantDigits(std::uint64_t x, int& pow)
{
    if (x == 0)
    {
        pow = 0;
        return 0;
    }
    const ExponentTable& table = Table();
    pow = table.Exponent(x);
    const std::uint64_t p = table.PowersOfTen[pow > 2 ? pow - 2 : 0];
    return x / p * p;
}

std::size_t LongExtensions::FormatNumberTo(std::uint64_t num, char* out)
{
    int pow = 0;
    const std::uint64_t t = MaxThreeSignificantDigits(num, pow);
    if (pow < 3)
    {
        return WriteDecimal(t, out);
    }
    for (const SuffixRow& row : Suffixes)
    {
        if (pow >= row.MinPow)
        {
            const float x = static_cast<float>(t) / row.Divisor;
            std::size_t length = WriteTwoDecimals(x, out);
            out[length++] = row.Suffix;
            return length;
        }
    }
    return WriteDecimal(t, out); // not reached: pow >= 3 always finds a row
}

std::string LongExtensions::Format(std::uint64_t num)
{
    char buffer[MaxLength];
    return std::string(buffer, FormatNumberTo(num, buffer));
}

std::string LongExtensions::FormatNumber(std::uint64_t num)
{
    std::string text = Format(num);
    // The decimal point is a full stop whatever the locale; Format never
    // writes a comma, so this is a guard for any future locale-aware Format.
    for (char& c : text)
    {
        if (c == ',')
        {
            c = '.';
        }
    }
    return text;
}

} // namespace game
