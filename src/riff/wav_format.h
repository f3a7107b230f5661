#pragma once
// The wave format record of a `fmt ` chunk (the first 18 bytes of it), and the
// one rule for which sample format a `fmt ` chunk stands for.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ms {

inline constexpr uint16_t kWaveFormatPcm = 1;
inline constexpr uint16_t kWaveFormatIeeeFloat = 3;
// The real format is named by the sub-format GUID after the standard record.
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

// The standard record read from the first 18 bytes of a `fmt ` chunk's data;
// a shorter chunk (16 bytes for plain PCM) leaves the rest 0.
WavFormatRecord ParseFormatRecord(std::string_view fmtData);

// The sample format of a `fmt ` chunk, from its data: kWaveFormatPcm or
// kWaveFormatIeeeFloat, or nothing for every other format. The plain tags 1
// and 3 are themselves. WAVE_FORMAT_EXTENSIBLE, which sox, ffmpeg and
// libsndfile write for every 24-bit file and every file of more than two
// channels, is its sub-format when the GUID is the PCM or the IEEE float one
// (0000000x-0000-0010-8000-00aa00389b71) and its valid bits fit in the
// container (the bits per sample); samples are stored in the container, so
// the container size is what every reader and the device go by.
std::optional<uint16_t> SampleFormatTag(std::string_view fmtData);

// How many bytes of a `fmt ` chunk's data SampleFormatTag needs at most.
inline constexpr uint64_t kExtensibleFormatBytes = 40;

}  // namespace ms
