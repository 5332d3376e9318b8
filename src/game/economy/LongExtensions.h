#pragma once
// LongExtensions: the money text, the short form of a coin amount that every
// screen shows: at most three significant digits and a suffix for thousands,
// millions and so on (999, 1.23k, 45.6m, 18.4Q).
//
// - FormatNumber(num): the money text. The only call other code needs.
// - Format(num): the text before the decimal-point fix. It is built without
//   the device's locale, so it already uses a full stop.
// - MaxThreeSignificantDigits(x, pow): x cut down to its three leading digits
//   (rounding down), and the decimal exponent used for the cut.
//
// The exponent comes from the amount converted to single precision, as the
// rest of the game's money maths does: 999,999,999 is 1e9 in single
// precision, so it shows as "0.99b", not "999m". Pure functions; a result
// fits the small-string buffer, so nothing is allocated.

#include <cstdint>
#include <string>

namespace game
{

class LongExtensions
{
public:
    static std::string FormatNumber(std::uint64_t num);
    static std::string Format(std::uint64_t num);
    static std::uint64_t MaxThreeSignificantDigits(std::uint64_t x, int& pow);

    // The longest money text ("18.4Q" for the largest amount; "999k" and the
    // like are shorter) leaves room to spare in this many characters.
    static constexpr std::size_t MaxLength = 8;

    // Writes the money text into out (at least MaxLength chars, not
    // terminated) and returns its length; FormatNumber wraps this.
    static std::size_t FormatNumberTo(std::uint64_t num, char* out);
};

} // namespace game
