/*
 * Holds FormatFixed to the output of the C library's printf for long double, character by
 * character. One test crosses hand-picked values with widths and decimals, the other runs through
 * many generated times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "core/fixed_decimal.h"

namespace ms {
namespace {

std::string Printf(long double value, int width, int fractional)
{
    // The first call only measures. The second gets size() + 1 because snprintf also writes a
    // terminator, which lands on the string's own closing null.
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, "%0*.*Lf", width, fractional, value)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%0*.*Lf", width, fractional, value);
    return text;
}

TEST(FormatFixed, MatchesPrintfOnEdgeValues)
{
    // Ties such as 2.5 and 3.5 without decimals go to the even digit, 2 and 4, and -0.0004 at
    // three decimals keeps its sign as -0.000.
    const long double values[] = {
        0.0L, -0.0L, 0.0005L, 0.0625L, 0.125L, 2.5L, 3.5L, -2.5L, -0.0004L, -0.0006L, 59.9995L, 59.99949L,
        0.9999999999L, 1e14L, 1e15L, 123456789.123456789L, -1e300L, 1e4000L, 4.35L, 1.005L,
        std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(), std::numeric_limits<long double>::denorm_min()};
    for (long double value : values)
        for (int fractional : {0, 1, 2, 3, 4, 9, 10, 40})
            for (int width : {0, 1, 6, 12})
                EXPECT_EQ(FormatFixed(value, width, fractional), Printf(value, width, fractional))
                    << static_cast<double>(value) << " width " << width << " decimals " << fractional;
}

// Times of real lists: frame counts over sample rates, as the views print them.
TEST(FormatFixed, MatchesPrintfOnRandomTimes)
{
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<long long> frames(-1'000'000, 4'000'000'000LL);
    const int rates[] = {8000, 22050, 44100, 48000, 96000, 192000, 1};
    // The cycles of 7 rates, 10 decimal counts and 3 value choices share no factor, so every
    // combination comes up once in 210 rounds.
    for (int i = 0; i < 200'000; ++i) {
        const long double seconds =
            static_cast<long double>(frames(random)) / static_cast<long double>(rates[i % std::size(rates)]);
        const int fractional = i % 10;
        const long double value = (i % 3 == 0) ? seconds * 75 : seconds;
        ASSERT_EQ(FormatFixed(value, 2 + 1 + fractional, fractional), Printf(value, 2 + 1 + fractional, fractional))
            << static_cast<double>(value);
    }
}

}  // namespace
}  // namespace ms
