#pragma once
// Numbers with a fixed count of decimals, as printf's "%0*.*Lf" prints them,
// without printf's exact multi-precision path for the common case: a list of
// a million cues prints three million times.

#include <string>

namespace ms {

// Exactly the text of printf("%0*.*Lf", width, fractional, value): rounded
// to `fractional` decimals, zero-padded after the sign to `width` characters.
std::string FormatFixed(long double value, int width, int fractional);

}  // namespace ms
