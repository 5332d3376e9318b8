// The browser build's strtod. The toolchain's C library converts every
// decimal through 128-bit soft floats (its long double), which made reading
// the content's JSON numbers a tenth of a phone's start. Plain decimals
// ("-12.5e3") go through fast_float, which rounds correctly as the library
// does, so every result is the same; anything else (hex, inf, nan, leading
// spaces or '+', results out of range or below the normal doubles) is left
// to the library's own, with its errno. Linked in place of strtod by
// -Wl,--wrap=strtod (cmake/Web.cmake).

#include <fast_float/fast_float.h>

#include <cmath>
#include <system_error>

extern "C" double __real_strtod(const char* text, char** end);

extern "C" double __wrap_strtod(const char* text, char** end)
{
    const char* digits = *text == '-' ? text + 1 : text;
    if (*digits >= '0' && *digits <= '9')
    {
        // The characters a decimal may hold bound the number (no strlen: a
        // caller may parse a number at the start of a long text).
        const char* last = digits;
        bool nonZero = false;
        bool exponent = false;
        for (;; ++last)
        {
            const char c = *last;
            if (c >= '0' && c <= '9')
            {
                nonZero = nonZero || (!exponent && c != '0');
            }
            else if (c == 'e' || c == 'E')
            {
                exponent = true;
            }
            else if (c != '.' && c != '+' && c != '-')
            {
                break;
            }
        }
        double value = 0.0;
        const fast_float::from_chars_result read = fast_float::from_chars(text, last, value);
        if (read.ec == std::errc() && *read.ptr != 'x' && *read.ptr != 'X' &&
            (std::isnormal(value) || (value == 0.0 && !nonZero)))
        {
            if (end != nullptr)
            {
                *end = const_cast<char*>(read.ptr);
            }
            return value;
        }
    }
    return __real_strtod(text, end);
}
