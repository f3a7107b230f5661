#pragma once
// Whole parts of extended-precision values without the cost the x87 unit
// charges for them: std::trunc and a cast to an integer each switch its
// rounding mode there and back, which took longer than the rest of printing
// a time. Rounding in the current mode (to nearest; this program never
// changes it) and stepping back toward zero gives the same whole number.

#include <cmath>

namespace ms {

// std::trunc for every value, the sign of zero included.
inline long double TruncatedTowardZero(long double x)
{
    const long double nearest = std::rint(x);
    if (x >= 0 && nearest > x) return nearest - 1;
    if (x < 0 && nearest < x) return std::copysign(nearest + 1, x);
    return nearest;
}

// A value that is already whole and within the range of long long, as one.
inline long long WholeToInteger(long double whole)
{
    return std::llrint(whole);
}

}  // namespace ms
