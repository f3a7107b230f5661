#pragma once
// RF64 and BW64: WAV files past 4 GiB. Their 32-bit `RIFF` and `data` sizes hold 0xFFFFFFFF and
// the real sizes stand in a `ds64` chunk right after the 12-byte file header. A plain RIFF file
// can reserve that place with a `JUNK` chunk of at least 28 data bytes, so it can become RF64 in
// place when it outgrows 4 GiB.

#include <cstdint>
#include <optional>
#include <string>

#include "riff/byte_source.h"
#include "riff/fourcc.h"

namespace ms {

inline constexpr FourCC kFourCCRf64 = MakeFourCC("RF64");
inline constexpr FourCC kFourCCBw64 = MakeFourCC("BW64");
inline constexpr FourCC kFourCCDs64 = MakeFourCC("ds64");
// What a 32-bit size field holds when the real size stands in `ds64`.
inline constexpr uint32_t kSizeInDs64 = 0xFFFFFFFF;
// Where `ds64` (or the `JUNK` chunk that reserves its place) stands, and how many data bytes it
// needs: the RIFF size, the data size, the sample count and an empty table.
inline constexpr uint64_t kDs64HeaderOffset = 12;
inline constexpr uint32_t kDs64DataBytes = 28;

struct Ds64 {
    uint64_t DataOffset = 0;  // of the chunk's data: the RIFF size, then the data size
    uint64_t RiffSize = 0;
    uint64_t DataSize = 0;
    uint64_t SampleCount = 0;

    uint64_t RiffSizeOffset() const { return DataOffset; }
    uint64_t DataSizeOffset() const { return DataOffset + 8; }
    uint64_t SampleCountOffset() const { return DataOffset + 16; }
};

// True for `RF64` and `BW64`.
bool IsRf64Id(FourCC id);

// The `ds64` chunk of an RF64 or BW64 file; nothing when it is missing or too short.
std::optional<Ds64> ReadDs64(const ByteSource& source);

// The data offset of a `JUNK` chunk at the place `ds64` takes, when it is large enough to become one.
std::optional<uint64_t> ReservedDs64Slot(const ByteSource& source);

// The data bytes of a `ds64` chunk with an empty table.
std::string RenderDs64(uint64_t riffSize, uint64_t dataSize, uint64_t sampleCount);

}  // namespace ms
