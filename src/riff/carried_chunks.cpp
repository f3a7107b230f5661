#include "riff/carried_chunks.h"

#include <cstring>

#include "riff/chunk_walker.h"
#include "riff/fourcc.h"
#include "riff/little_endian.h"

namespace ms {
namespace {

constexpr FourCC kFourCCBext = MakeFourCC("bext");
constexpr FourCC kFourCCFact = MakeFourCC("fact");
constexpr FourCC kFourCCInfo = MakeFourCC("INFO");
// Description (256), Originator (32), OriginatorReference (32), OriginationDate (10) and
// OriginationTime (8) come before the 64-bit TimeReference, in sample frames since midnight.
constexpr uint64_t kBextTimeReferenceOffset = 338;

// The whole chunk with its pad byte, or empty when the file does not hold all of it.
std::string WholeChunk(const ByteSource& source, const ChunkInfo& chunk)
{
    if (chunk.Size > kMaxCarriedChunkBytes) return {};
    std::string bytes = source.ReadUpTo(chunk.HeaderOffset(), kChunkHeaderBytes + chunk.Size);
    if (bytes.size() != kChunkHeaderBytes + chunk.Size) return {};
    if (bytes.size() % 2 != 0) bytes += '\0';
    return bytes;
}

bool IsInfoList(const ByteSource& source, const ChunkInfo& chunk)
{
    unsigned char type[4];
    return chunk.Id == kFourCCList && chunk.Size >= 4 && source.ReadAt(chunk.DataOffset, type, sizeof type) &&
           ReadLe32(type) == kFourCCInfo;
}

void Take(const ByteSource& source, const ChunkInfo& chunk, CarriedChunks& found)
{
    if (chunk.Id == kFourCCBext && found.Bext.empty()) found.Bext = WholeChunk(source, chunk);
    if (chunk.Id == kFourCCFact) found.HasFact = true;
    if (found.InfoList.empty() && IsInfoList(source, chunk)) found.InfoList = WholeChunk(source, chunk);
}

// Walks from `position` to the end of the `RIFF` chunk or the file, stopping at `stop`.
void Walk(const ByteSource& source, const WavHeader& header, uint64_t position, uint64_t stop, CarriedChunks& found)
{
    ChunkCursor cursor(source, position);
    while (cursor.Position() < stop) {
        const auto chunk = cursor.NextChunk(&header.Riff);
        if (!chunk || chunk->HeaderOffset() >= stop) return;
        Take(source, *chunk, found);
        if (!cursor.AscendChunk(*chunk)) return;
    }
}

}  // namespace

CarriedChunks FindCarriedChunks(const ByteSource& source, const WavHeader& header, const WavDataExtent& extent)
{
    CarriedChunks found;
    // The data chunk's size field may not say where the samples end (RF64, a recorder that
    // stopped early): the walk after it starts where they do end.
    Walk(source, header, header.Riff.DataOffset + 4, header.Data.HeaderOffset(), found);
    Walk(source, header, extent.DataEndOffset, source.Size(), found);
    return found;
}

std::string RenderCarriedChunks(const CarriedChunks& chunks, uint64_t firstFrame, uint64_t frameCount)
{
    std::string out;
    if (chunks.HasFact) {
        out += "fact";
        AppendLe32(out, 4);
        AppendLe32(out, static_cast<uint32_t>(frameCount));
    }
    std::string bext = chunks.Bext;
    const uint64_t at = kChunkHeaderBytes + kBextTimeReferenceOffset;
    if (bext.size() >= at + 8 && ReadLe32(bext.data() + 4) >= kBextTimeReferenceOffset + 8) {
        std::string advanced;
        AppendLe64(advanced, ReadLe64(bext.data() + at) + firstFrame);
        bext.replace(at, 8, advanced);
    }
    return out + bext + chunks.InfoList;
}

}  // namespace ms
