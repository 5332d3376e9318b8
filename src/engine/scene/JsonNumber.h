#pragma once
// Reading a JSON number into the field it is meant for, refusing what does not
// fit: a single-precision field takes only finite values within its range
// (1e39 would become infinity), a whole-number field only whole values within
// its type (1e23 does not fit a 64-bit amount). Scene files and content files
// share these rules, each with its own wording of the error.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine
{

enum class NumberFit
{
    Fits,
    NotANumber,
    NotWhole,
    TooLarge, // above the field's largest value (or below its most negative one, for floats)
    TooSmall, // below the field's smallest whole value (negative into an unsigned field)
};

// `out` is set only when the value fits.
NumberFit ReadFloat(const nlohmann::json& value, float& out);

template <class T>
NumberFit ReadWhole(const nlohmann::json& value, T& out)
{
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned())
    {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(Limits::max()))
        {
            return NumberFit::TooLarge;
        }
        out = static_cast<T>(number);
        return NumberFit::Fits;
    }
    if (value.is_number_integer()) // negative: nlohmann keeps other integers unsigned
    {
        const std::int64_t number = value.get<std::int64_t>();
        if (number < 0 && (!Limits::is_signed || number < static_cast<std::int64_t>(Limits::min())))
        {
            return NumberFit::TooSmall;
        }
        if (number > 0 && static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(Limits::max()))
        {
            return NumberFit::TooLarge;
        }
        out = static_cast<T>(number);
        return NumberFit::Fits;
    }
    if (value.is_number_float()) // 3.0, 1e3, or whole numbers too long for 64 bits
    {
        const double number = value.get<double>();
        if (std::isnan(number))
        {
            return NumberFit::NotANumber;
        }
        // 2^digits is the first whole value above the type's range, exact in a double.
        const double limit = std::ldexp(1.0, Limits::digits);
        if (number >= limit)
        {
            return NumberFit::TooLarge;
        }
        if (number < (Limits::is_signed ? -limit : 0.0))
        {
            return NumberFit::TooSmall;
        }
        if (number != std::trunc(number))
        {
            return NumberFit::NotWhole;
        }
        out = static_cast<T>(number);
        return NumberFit::Fits;
    }
    return NumberFit::NotANumber;
}

} // namespace engine
