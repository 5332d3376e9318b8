/*
 * Converts text to floating point and floats to text through the C library, keeping to the rules
 * of from_chars and to_chars. Parsing first turns away input that only strtod would take, then
 * maps its end pointer back into the caller's range. Formatting searches for the fewest digits
 * that read back unchanged, lays them out both ways and returns the shorter.
 */
#include "engine/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::detail
{

std::from_chars_result ParseFloating(const char* first, const char* last, double& value, int bits)
{
    const char* start = first;
    const bool negative = start != last && *start == '-';
    const char* body = negative ? start + 1 : start;
    // strtod would skip leading blanks and accept '+'; the letters let inf and nan through.
    if (body == last || !(std::isdigit(static_cast<unsigned char>(*body)) || *body == '.' || *body == 'i' ||
                          *body == 'I' || *body == 'n' || *body == 'N'))
    {
        return {first, std::errc::invalid_argument};
    }
    // strtod would read "0x1p3" as hex; from_chars reads the "0" and stops.
    if (last - body >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
    {
        value = negative ? -0.0 : 0.0;
        return {body + 1, std::errc()};
    }
    // strtod needs a terminator, which the caller's range may lack.
    const std::string text(first, last);
    char* end = nullptr;
    // Success leaves errno alone, so an old ERANGE would look like a failure here.
    errno = 0;
    // strtof rounds once; going through double first could round twice.
    const double parsed =
        bits == 32 ? double(std::strtof(text.c_str(), &end)) : std::strtod(text.c_str(), &end);
    if (end == text.c_str())
    {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE)
    {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc()};
}

std::string ShortestFloatText(float value)
{
    if (std::isnan(value))
    {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value))
    {
        return value < 0 ? "-inf" : "inf";
    }
    if (value == 0.0f)
    {
        return std::signbit(value) ? "-0" : "0";
    }
    // The fewest significant digits that read back as the same float.
    char scientific[48];
    // Precision counts digits after the point, so the last try has nine significant digits, enough
    // for any float.
    for (int precision = 0; precision < 9; ++precision)
    {
        std::snprintf(scientific, sizeof(scientific), "%.*e", precision, double(value));
        if (std::strtof(scientific, nullptr) == value)
        {
            break;
        }
    }
    // "d.ddde±XX" -> sign, digits and decimal exponent.
    std::string digits;
    const char* p = scientific;
    const bool negative = *p == '-';
    if (negative)
    {
        ++p;
    }
    for (; *p != 'e'; ++p)
    {
        if (*p != '.')
        {
            digits.push_back(*p);
        }
    }
    const int exponent = std::atoi(p + 1);
    const std::string sign = negative ? "-" : "";

    // Scientific as to_chars writes it: "1e+10", "1.5e-07".
    std::string sci = sign + digits.substr(0, 1);
    if (digits.size() > 1)
    {
        sci += "." + digits.substr(1);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof(exponentText), "e%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    sci += exponentText;

    // Fixed: "100", "0.004", "12.5", "123456792".
    std::string fixed = sign;
    const int count = int(digits.size());
    if (exponent < 0)
    {
        // For 0.004 the exponent is -3, giving two zeros before the "4".
        fixed += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    else if (exponent + 1 >= count)
    {
        // A whole number is written with all its exact digits, as printf's "%.0f".
        char whole[64];
        // Padding the digits 12345679 with a zero would give 123456790, not the exact 123456792.
        // The text already carries its sign, so it replaces `fixed`.
        std::snprintf(whole, sizeof(whole), "%.0f", double(value));
        fixed = whole;
    }
    else
    {
        fixed += digits.substr(0, std::size_t(exponent + 1)) + "." + digits.substr(std::size_t(exponent + 1));
    }
    // A tie goes to fixed: 10000 stays as it is, while 100000 becomes "1e+05".
    return fixed.size() <= sci.size() ? fixed : sci;
}

} // namespace engine::detail
