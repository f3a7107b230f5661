#pragma once
// Walking RIFF chunks: finding a chunk by identifier from the current
// position (descending into it) and moving to a chunk's end (ascending out of
// it). The walker knows nothing of what chunks mean; the WAV header and cue
// code interpret what it finds.

#include <cstdint>
#include <optional>

#include "riff/byte_source.h"
#include "riff/fourcc.h"

namespace ms {

// A search without an enclosing chunk looks at most this many bytes ahead.
inline constexpr int64_t kUnboundedSearchLimit = 2147483647;
inline constexpr uint64_t kChunkHeaderBytes = 8;
// `RIFF` and `LIST` headers carry a form type after the size.
inline constexpr uint64_t kListHeaderBytes = 12;

struct ChunkInfo {
    FourCC Id = 0;
    // The size field as stored; for `RIFF` and `LIST` it counts the form type.
    uint32_t Size = 0;
    // The form type of `RIFF` and `LIST`; for other chunks the first four data
    // bytes, meaningless.
    FourCC FormType = 0;
    // Offset of the chunk's data (of the form type for `RIFF` and `LIST`), so
    // that DataOffset + Size is always the end of the chunk.
    uint64_t DataOffset = 0;

    uint64_t HeaderOffset() const { return DataOffset - kChunkHeaderBytes; }
    uint64_t End() const { return DataOffset + Size; }
};

class ChunkCursor {
public:
    explicit ChunkCursor(const ByteSource& source, uint64_t position = 0) : source_(source), position_(position) {}

    uint64_t Position() const { return position_; }
    void Seek(uint64_t position) { position_ = position; }
    const ByteSource& Source() const { return source_; }

    // Searches from the current position for the next chunk called `id`
    // inside `parent` (nullptr: up to kUnboundedSearchLimit bytes ahead).
    // Found: the cursor stands at the chunk's data, past the form type for
    // `RIFF` and `LIST`. A `LIST` matches whatever its form type.
    std::optional<ChunkInfo> DescendChunk(FourCC id, const ChunkInfo* parent);
    // The next chunk of any identifier, stepped to exactly as DescendChunk
    // steps; the cursor stands at its data.
    std::optional<ChunkInfo> NextChunk(const ChunkInfo* parent);
    // Moves to the end of the chunk's data (not past a pad byte); false when
    // that lies beyond the end of the source.
    bool AscendChunk(const ChunkInfo& chunk);

private:
    std::optional<ChunkInfo> Search(std::optional<FourCC> id, uint64_t headerBytes, const ChunkInfo* parent);
    bool ReadHeader(uint64_t headerBytes, ChunkInfo& chunk);

    const ByteSource& source_;
    uint64_t position_;
};

}  // namespace ms
