#pragma once
// Money maths shared by every formula that makes a coin amount.
//
// A coin amount is an unsigned 64-bit integer. Formulas are worked in single
// precision, left to right, with powers of ten taken in single precision, and
// the result is truncated to an amount with CoinsFromFloat. With twenty-odd
// worlds 10^world index alone passes the top of the range, so nothing here
// wraps or converts out of range: it holds at the largest amount instead.
//
// - CoinsFromFloat(value): value truncated toward zero; NaN, negatives and
//   values below 1 give 0, values of 2^64 and above (and +infinity) give
//   MaxCoins. Never an undefined conversion.
// - SaturatingAdd(a, b), SaturatingMultiply(a, b): held at MaxCoins.
// - PowerOfTen(exponent): 10^exponent in single precision (+infinity past
//   about 10^38, which CoinsFromFloat turns into MaxCoins).

#include <cmath>
#include <cstdint>
#include <limits>

namespace game
{

inline constexpr std::uint64_t MaxCoins = std::numeric_limits<std::uint64_t>::max();

constexpr std::uint64_t CoinsFromFloat(float value)
{
    // 2^64 is exact in single precision; the largest float below it converts fine.
    constexpr float TwoToThe64 = 18446744073709551616.0f;
    if (!(value > 0.0f)) // also NaN
    {
        return 0;
    }
    if (value >= TwoToThe64)
    {
        return MaxCoins;
    }
    return static_cast<std::uint64_t>(value);
}

constexpr std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b)
{
    return b > MaxCoins - a ? MaxCoins : a + b;
}

constexpr std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b)
{
    return a != 0 && b > MaxCoins / a ? MaxCoins : a * b;
}

inline float PowerOfTen(int exponent)
{
    return std::pow(10.0f, static_cast<float>(exponent));
}

} // namespace game
