// The browser build's strtod (src/platform/web/FastStrtod.cpp) gives what
// the C library's gives: the same bits, the same end and the same errno, for
// plain decimals (its quick path) and for everything it leaves to the
// library. Here the library is this machine's, which rounds correctly too.

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern "C" double __wrap_strtod(const char* text, char** end);

// What the wrapper hands on to: the library's own.
extern "C" double __real_strtod(const char* text, char** end)
{
    return std::strtod(text, end);
}

namespace
{

void ExpectSame(const std::string& text)
{
    char* wrappedEnd = nullptr;
    char* libraryEnd = nullptr;
    errno = 0;
    const double wrapped = __wrap_strtod(text.c_str(), &wrappedEnd);
    const int wrappedErrno = errno;
    errno = 0;
    const double library = std::strtod(text.c_str(), &libraryEnd);
    const int libraryErrno = errno;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(wrapped), std::bit_cast<std::uint64_t>(library))
        << "'" << text << "': " << wrapped << " against " << library;
    EXPECT_EQ(wrappedEnd - text.c_str(), libraryEnd - text.c_str()) << "'" << text << "'";
    EXPECT_EQ(wrappedErrno, libraryErrno) << "'" << text << "'";
}

TEST(FastStrtodTest, TheLibrarysAnswerForEveryKindOfText)
{
    const std::vector<std::string> texts = {
        // plain decimals, as the content's JSON writes them
        "0", "0.0", "-0.0", "1", "-1", "0.5", "0.25", "0.88", "-12.5e3", "1E5", "1e+5", "1e-5", "00012", "1.",
        "3.141592653589793238462643383279", "123456789012345678901234567890",
        "0.1000000000000000055511151231257827", "1.7976931348623157e308", "2.2250738585072014e-308", "0e400",
        "0.000e-999",
        // out of range or below the normal doubles: the library's, with its errno
        "1e309", "-1e309", "1e-400", "4.9e-324", "2.2250738585072011e-308",
        // text that ends a number early
        "1.5abc", "12,5", "1e", "1e+", "1e-x", "1.5e3.2", "2-3", "7+", "1..2", "5]",
        // not a plain decimal: the library's
        "", "-", "-x", ".5", "-.5", " 1.5", "\t2", "+1.5", "inf", "-infinity", "nan", "0x1p3", "0X1.8p1",
        "0x", "x1"};
    for (const std::string& text : texts)
    {
        ExpectSame(text);
    }
}

TEST(FastStrtodTest, RandomNumbersInEveryPrecision)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint64_t> bits;
    const char* formats[] = {"%.17g", "%.6g", "%.3f", "%.12e"};
    char text[64];
    for (int i = 0; i < 4000; ++i)
    {
        double value = std::bit_cast<double>(bits(random));
        if (i % 2 == 0)
        {
            value =
                std::ldexp(static_cast<double>(bits(random) >> 11), static_cast<int>(bits(random) % 80) - 60);
        }
        std::snprintf(text, sizeof text, formats[i % 4], value);
        ExpectSame(text);
    }
}

} // namespace
