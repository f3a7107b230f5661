#pragma once
// Times in the exchange formats: seconds with six decimals, a point as the separator whatever the
// locale, so another program reads them the same everywhere.

#include <cstdint>
#include <string>

namespace ms::cli {

// `frames` at `sampleRate` as seconds with six decimals; "0.000000" without a rate.
std::string SecondsText(int64_t frames, int32_t sampleRate);

}  // namespace ms::cli
