#pragma once
// Number <-> text without the locale: std::from_chars / std::to_chars where
// the standard library has them for floating point, and an equivalent on
// strtod / snprintf where it has them only for integers (the browser
// build's). The browser's C library always runs in the "C" locale.
//
//   float f; auto [end, error] = engine::FromChars(first, last, f);
//   engine::ShortestText(0.4f) == "0.4"

#include <charconv>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace engine
{

namespace detail
{
std::from_chars_result ParseFloating(const char* first, const char* last, double& value, int bits);
std::string ShortestFloatText(float value);
} // namespace detail

// std::from_chars: no leading blanks, no '+', no hex; the longest number at
// `first`; `value` is left as it was unless a number is read.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_integral_v<T>)
    {
        return std::from_chars(first, last, value);
    }
    else
    {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
        double parsed = 0.0;
        const std::from_chars_result result =
            detail::ParseFloating(first, last, parsed, std::is_same_v<T, float> ? 32 : 64);
        if (result.ec == std::errc())
        {
            value = static_cast<T>(parsed);
        }
        return result;
    }
#endif
}

// The shortest text that reads back as the same float ("0.4", "3", "100"),
// as std::to_chars(first, last, value) writes it.
inline std::string ShortestText(float value)
{
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
#else
    return detail::ShortestFloatText(value);
#endif
}

} // namespace engine
