#pragma once
// The wave format record of a `fmt ` chunk (the first 18 bytes of it).

#include <cstdint>

namespace ms {

inline constexpr uint16_t kWaveFormatPcm = 1;
inline constexpr uint16_t kWaveFormatIeeeFloat = 3;
// The real tag stands in the first two bytes of the sub-format GUID after the standard record.
inline constexpr uint16_t kWaveFormatExtensible = 0xFFFE;

struct WavFormatRecord {
    uint16_t FormatTag = 0;
    uint16_t Channels = 0;
    uint32_t SamplesPerSec = 0;
    uint32_t AvgBytesPerSec = 0;
    uint16_t BlockAlign = 0;
    uint16_t BitsPerSample = 0;
    uint16_t ExtraSize = 0;

    bool operator==(const WavFormatRecord&) const = default;
};

}  // namespace ms
