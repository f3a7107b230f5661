#include "riff/wav_format.h"

#include <algorithm>
#include <cstring>

#include "riff/little_endian.h"

namespace ms {
namespace {

constexpr size_t kStandardRecordBytes = 18;
// WAVEFORMATEXTENSIBLE after the standard record: valid bits (2), channel mask (4), sub-format GUID (16).
constexpr size_t kValidBitsOffset = 18;
constexpr size_t kSubFormatOffset = 24;
// The sub-format GUIDs of the plain formats are the tag in the first four bytes followed by these
// (KSDATAFORMAT_SUBTYPE_PCM and _IEEE_FLOAT as a file stores them).
constexpr unsigned char kSubFormatGuidTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                                  0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::optional<uint16_t> PlainTag(uint32_t tag)
{
    if (tag == kWaveFormatPcm || tag == kWaveFormatIeeeFloat) return static_cast<uint16_t>(tag);
    return std::nullopt;
}

}  // namespace

WavFormatRecord ParseFormatRecord(std::string_view fmtData)
{
    unsigned char raw[kStandardRecordBytes] = {};
    std::memcpy(raw, fmtData.data(), std::min(fmtData.size(), sizeof raw));
    WavFormatRecord f;
    f.FormatTag = ReadLe16(raw);
    f.Channels = ReadLe16(raw + 2);
    f.SamplesPerSec = ReadLe32(raw + 4);
    f.AvgBytesPerSec = ReadLe32(raw + 8);
    f.BlockAlign = ReadLe16(raw + 12);
    f.BitsPerSample = ReadLe16(raw + 14);
    f.ExtraSize = ReadLe16(raw + 16);
    return f;
}

std::optional<uint16_t> SampleFormatTag(std::string_view fmtData)
{
    const WavFormatRecord record = ParseFormatRecord(fmtData);
    if (record.FormatTag != kWaveFormatExtensible) return PlainTag(record.FormatTag);
    if (fmtData.size() < kExtensibleFormatBytes) return std::nullopt;
    const char* guid = fmtData.data() + kSubFormatOffset;
    if (std::memcmp(guid + 4, kSubFormatGuidTail, sizeof kSubFormatGuidTail) != 0) return std::nullopt;
    if (ReadLe16(fmtData.data() + kValidBitsOffset) > record.BitsPerSample) return std::nullopt;
    return PlainTag(ReadLe32(guid));
}

}  // namespace ms
