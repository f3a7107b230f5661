#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/whole_number.h"

namespace ms {
namespace {

// Ties, both signs of zero, values that round up under round-to-nearest, and
// values too large to have a fraction must all truncate as std::trunc does.
TEST(TruncatedTowardZero, AgreesWithTruncEverywhere)
{
    constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
    for (long double x : {0.0L, -0.0L, 0.3L, -0.3L, 0.5L, -0.5L, 0.7L, -0.7L, 1.5L, -1.5L, 2.5L, -2.5L, 3.99999L,
                          -3.99999L, 59.9995L, 1e18L + 0.5L, -1e18L - 0.5L, 1e19L, 1e300L, kInfinity, -kInfinity,
                          std::numeric_limits<long double>::denorm_min(), -std::numeric_limits<long double>::min()}) {
        const long double expected = std::trunc(x);
        const long double got = TruncatedTowardZero(x);
        EXPECT_EQ(got, expected) << static_cast<double>(x);
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << static_cast<double>(x);
    }
    EXPECT_TRUE(std::isnan(TruncatedTowardZero(std::numeric_limits<long double>::quiet_NaN())));
}

TEST(WholeToInteger, GivesTheWholeValue)
{
    EXPECT_EQ(WholeToInteger(0.0L), 0);
    EXPECT_EQ(WholeToInteger(-59.0L), -59);
    EXPECT_EQ(WholeToInteger(9e17L), 900'000'000'000'000'000LL);
}

}  // namespace
}  // namespace ms
