#include "core/fixed_decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "core/text_util.h"
#include "core/whole_number.h"

namespace ms {
namespace {

constexpr int kFastDecimals = 9;
constexpr std::array<long double, kFastDecimals + 1> kPowersOfTen{1e0L, 1e1L, 1e2L, 1e3L, 1e4L,
                                                                   1e5L, 1e6L, 1e7L, 1e8L, 1e9L};
constexpr std::array<unsigned long long, kFastDecimals + 1> kIntegerPowersOfTen{
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// printf rounds the exact binary value. Scaling by an exact power of ten
// errs by at most half an ulp of the product, below 2^-14 for products under
// 10^15; where the scaled value is farther than that from a tie between two
// neighbours, rounding it gives printf's digits. Near a tie, and for large
// or non-finite values, the answer is left to printf.
std::optional<unsigned long long> ScaledAndRounded(long double magnitude, int fractional)
{
    const long double scaled = magnitude * kPowersOfTen[static_cast<size_t>(fractional)];
    if (!(scaled < 1e15L)) return std::nullopt;
    const long double whole = TruncatedTowardZero(scaled);
    const long double above = scaled - whole;
    if (std::fabs(above - 0.5L) < 1e-3L) return std::nullopt;
    return static_cast<unsigned long long>(WholeToInteger(whole)) + (above > 0.5L ? 1 : 0);
}

std::optional<std::string> FormatFixedFast(long double value, int width, int fractional)
{
    if (fractional < 0 || fractional > kFastDecimals) return std::nullopt;
    const std::optional<unsigned long long> units = ScaledAndRounded(std::fabs(value), fractional);
    if (!units) return std::nullopt;
    const unsigned long long power = kIntegerPowersOfTen[static_cast<size_t>(fractional)];

    char digits[48];
    char* end = std::to_chars(digits, digits + 24, *units / power).ptr;
    if (fractional > 0) {
        *end++ = '.';
        unsigned long long decimals = *units % power;
        for (int i = fractional - 1; i >= 0; --i, decimals /= 10) end[i] = static_cast<char>('0' + decimals % 10);
        end += fractional;
    }
    // printf shows the sign of a negative value even when it rounds to zero.
    std::string text = std::signbit(value) ? "-" : "";
    const size_t length = text.size() + static_cast<size_t>(end - digits);
    if (width > 0 && static_cast<size_t>(width) > length) text.append(static_cast<size_t>(width) - length, '0');
    text.append(digits, end);
    return text;
}

}  // namespace

std::string FormatFixed(long double value, int width, int fractional)
{
    if (std::optional<std::string> fast = FormatFixedFast(value, width, fractional)) return std::move(*fast);
    return StrPrintf("%0*.*Lf", width, fractional, value);
}

}  // namespace ms
