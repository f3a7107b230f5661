#include "riff/chunk_walker.h"

#include "riff/little_endian.h"

namespace ms {

std::optional<ChunkInfo> ChunkCursor::DescendChunk(FourCC id, const ChunkInfo* parent)
{
    // The header length depends on what is sought, not on what is met: while
    // looking for a `LIST` every chunk met is read with 12 header bytes.
    const bool withFormType = id == kFourCCRiff || id == kFourCCList;
    return Search(id, withFormType ? kListHeaderBytes : kChunkHeaderBytes, parent);
}

std::optional<ChunkInfo> ChunkCursor::NextChunk(const ChunkInfo* parent)
{
    return Search(std::nullopt, kChunkHeaderBytes, parent);
}

bool ChunkCursor::AscendChunk(const ChunkInfo& chunk)
{
    if (chunk.End() > source_.Size()) return false;
    position_ = chunk.End();
    return true;
}

bool ChunkCursor::ReadHeader(uint64_t headerBytes, ChunkInfo& chunk)
{
    unsigned char header[kListHeaderBytes] = {};
    if (!source_.ReadAt(position_, header, headerBytes)) return false;
    chunk.Id = ReadLe32(header);
    chunk.Size = ReadLe32(header + 4);
    chunk.FormType = headerBytes == kListHeaderBytes ? ReadLe32(header + 8) : 0;
    return true;
}

// Pad bytes are not computed from odd sizes: a zero byte where a header
// should begin is taken for one, so chunks are found both behind writers that
// pad and behind writers that forget to. A chunk whose size is 0 is stepped
// over by its header (some writers leave empty placeholder chunks between the
// sample data and the cue data). All arithmetic is signed 64-bit: a size near
// 4 GiB must not wrap into a small step.
std::optional<ChunkInfo> ChunkCursor::Search(std::optional<FourCC> id, uint64_t headerBytes, const ChunkInfo* parent)
{
    const int64_t h = static_cast<int64_t>(headerBytes);
    const int64_t limit =
        parent ? static_cast<int64_t>(parent->End()) - static_cast<int64_t>(position_) : kUnboundedSearchLimit;
    int64_t consumed = 0;
    for (;;) {
        if (h + consumed > limit) return std::nullopt;
        ChunkInfo chunk;
        if (!ReadHeader(headerBytes, chunk)) return std::nullopt;
        if ((chunk.Id & 0xFF) == 0) {
            ++position_;
            ++consumed;
            if (h + consumed > limit || !ReadHeader(headerBytes, chunk)) return std::nullopt;
        }
        position_ += headerBytes;
        consumed += h;
        if (!id || chunk.Id == *id) {
            chunk.DataOffset = position_ - headerBytes + kChunkHeaderBytes;
            return chunk;
        }
        const int64_t skip = static_cast<int64_t>(chunk.Size) + static_cast<int64_t>(kChunkHeaderBytes) - h;
        if (skip + consumed > limit) return std::nullopt;
        position_ = static_cast<uint64_t>(static_cast<int64_t>(position_) + skip);
        consumed += skip;
    }
}

}  // namespace ms
