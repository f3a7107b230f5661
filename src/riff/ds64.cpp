/*
 * Reads and renders the `ds64` data that carries 64-bit sizes, and finds a `JUNK` chunk large
 * enough to hold it. Both lookups try one fixed offset and do not search further.
 */
#include "riff/ds64.h"

#include "riff/little_endian.h"

namespace ms {

bool IsRf64Id(FourCC id)
{
    return id == kFourCCRf64 || id == kFourCCBw64;
}

std::optional<Ds64> ReadDs64(const ByteSource& source)
{
    char chunk[8 + 24];
    if (!source.ReadAt(kDs64HeaderOffset, chunk, sizeof chunk)) return std::nullopt;
    // A chunk longer than 24 bytes is accepted, but what follows the three sizes is not read.
    if (ReadLe32(chunk) != kFourCCDs64 || ReadLe32(chunk + 4) < 24) return std::nullopt;
    Ds64 ds64;
    ds64.DataOffset = kDs64HeaderOffset + 8;
    ds64.RiffSize = ReadLe64(chunk + 8);
    ds64.DataSize = ReadLe64(chunk + 16);
    ds64.SampleCount = ReadLe64(chunk + 24);
    return ds64;
}

std::optional<uint64_t> ReservedDs64Slot(const ByteSource& source)
{
    char header[8];
    if (!source.ReadAt(kDs64HeaderOffset, header, sizeof header)) return std::nullopt;
    if (ReadLe32(header) != kFourCCJunk || ReadLe32(header + 4) < kDs64DataBytes) return std::nullopt;
    return kDs64HeaderOffset + 8;
}

// Returns 28 bytes of chunk data without a chunk header, to match the data offsets the two
// functions above report.
std::string RenderDs64(uint64_t riffSize, uint64_t dataSize, uint64_t sampleCount)
{
    std::string bytes;
    AppendLe64(bytes, riffSize);
    AppendLe64(bytes, dataSize);
    AppendLe64(bytes, sampleCount);
    AppendLe32(bytes, 0);  // no table of other chunk sizes
    return bytes;
}

}  // namespace ms
