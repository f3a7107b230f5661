#include "riff/wav_cue_writer.h"

#include <algorithm>

#include "riff/cue_records.h"
#include "riff/ds64.h"
#include "riff/little_endian.h"

namespace ms {
namespace {

struct ByteRange {
    uint64_t begin;
    uint64_t end;
};

bool IsZeroByteAt(const ByteSource& source, uint64_t offset)
{
    char byte = 1;
    return source.ReadAt(offset, &byte, 1) && byte == 0;
}

// The chunk with its header and, after an odd size, its zero pad byte.
ByteRange ChunkRange(const ByteSource& source, const ChunkInfo& chunk, uint64_t limit)
{
    uint64_t end = std::min(chunk.End(), limit);
    if (chunk.Size % 2 == 1 && end < limit && IsZeroByteAt(source, end)) ++end;
    return {chunk.HeaderOffset(), end};
}

// What the new cue data replaces: the old cue chunk, the old list and the
// sample data's old pad byte. Everything else after the sample data is kept.
std::vector<ByteRange> ReplacedRanges(const ByteSource& source, const WavCueReadResult& layout)
{
    const WavDataExtent& extent = layout.Extent;
    std::vector<ByteRange> ranges;
    if (extent.SampleBytes() % 2 == 1 && IsZeroByteAt(source, extent.DataEndOffset))
        ranges.push_back({extent.DataEndOffset, extent.DataEndOffset + 1});
    for (const auto& chunk : {layout.Location.AfterData.CueChunk, layout.Location.AfterData.AdtlList})
        if (chunk) ranges.push_back(ChunkRange(source, *chunk, extent.FileLength));
    std::sort(ranges.begin(), ranges.end(), [](const ByteRange& a, const ByteRange& b) { return a.begin < b.begin; });
    return ranges;
}

// The stretches after the sample data that a write keeps as they are, in file order.
std::vector<ByteRange> KeptRanges(const ByteSource& source, const WavCueReadResult& layout)
{
    std::vector<ByteRange> kept;
    uint64_t at = layout.Extent.DataEndOffset;
    const uint64_t end = layout.Extent.FileLength;
    auto keep = [&](uint64_t upTo) {
        if (upTo > at) kept.push_back({at, upTo});
    };
    for (const ByteRange& replaced : ReplacedRanges(source, layout)) {
        keep(std::min(replaced.begin, end));
        at = std::max(at, replaced.end);
    }
    keep(end);
    return kept;
}

bool AppendKeptBytes(const ByteSource& source, const std::vector<ByteRange>& kept, std::string& tail)
{
    for (const ByteRange& range : kept) {
        const auto length = static_cast<size_t>(range.end - range.begin);
        const size_t oldSize = tail.size();
        tail.resize(oldSize + length);
        if (!source.ReadAt(range.begin, tail.data() + oldSize, length)) return false;
    }
    return true;
}

std::string Le32(uint32_t value)
{
    std::string bytes;
    AppendLe32(bytes, value);
    return bytes;
}

// Old cue data in front of the samples (libsndfile, hardware samplers) would keep showing the old
// markers to every other reader; renaming it `JUNK` in place hides it without moving a byte.
void RetireCueDataBeforeSamples(const CueDataLocation& location, std::vector<BytePatch>& patches)
{
    for (const auto& chunk : {location.BeforeData.CueChunk, location.BeforeData.AdtlList})
        if (chunk) patches.push_back({chunk->HeaderOffset(), Le32(kFourCCJunk)});
}

std::string Le64(uint64_t value)
{
    std::string bytes;
    AppendLe64(bytes, value);
    return bytes;
}

uint64_t SampleCount(const WavCueReadResult& layout)
{
    const uint32_t bytesPerFrame = BytesPerFrame(layout.Format);
    return bytesPerFrame > 0 ? layout.Extent.SampleBytes() / bytesPerFrame : 0;
}

// An RF64 file keeps its sizes in `ds64`; its 32-bit fields stay 0xFFFFFFFF.
void PatchDs64Sizes(const WavCueReadResult& layout, const Ds64& ds64, uint64_t newLength, CueWritePlan& plan)
{
    const WavDataExtent& extent = layout.Extent;
    plan.Patches.push_back({ds64.RiffSizeOffset(), Le64(newLength - (extent.RiffSizeOffset + 4))});
    if (!extent.DataSizeNeedsFix()) return;
    plan.Patches.push_back({ds64.DataSizeOffset(), Le64(extent.SampleBytes())});
    plan.Patches.push_back({ds64.SampleCountOffset(), Le64(SampleCount(layout))});
    plan.Patches.push_back({extent.DataSizeOffset, Le32(kSizeInDs64)});
}

// A RIFF file that outgrows 4 GiB becomes RF64 in place when it reserved room for `ds64` with a
// `JUNK` chunk right after its header; the sample data does not move.
bool BecomeRf64(const ByteSource& source, const WavCueReadResult& layout, CueWritePlan& plan)
{
    const std::optional<uint64_t> slot = ReservedDs64Slot(source);
    if (!slot || layout.Extent.RiffSizeOffset != 4) return false;
    plan.Patches.push_back({0, Le32(kFourCCRf64)});
    plan.Patches.push_back({4, Le32(kSizeInDs64)});
    plan.Patches.push_back({*slot - 8, Le32(kFourCCDs64)});
    plan.Patches.push_back({*slot, RenderDs64(plan.NewLength() - 8, layout.Extent.SampleBytes(), SampleCount(layout))});
    plan.Patches.push_back({layout.Extent.DataSizeOffset, Le32(kSizeInDs64)});
    return true;
}

// The header fields that must follow the new length and the samples the file holds.
std::optional<UserMessage> PatchSizeFields(const ByteSource& source, const WavCueReadResult& layout,
                                           const std::string& fileName, CueWritePlan& plan)
{
    const WavDataExtent& extent = layout.Extent;
    if (extent.Ds64Chunk) {
        PatchDs64Sizes(layout, *extent.Ds64Chunk, plan.NewLength(), plan);
        return std::nullopt;
    }
    // Readers find the end of the `RIFF` chunk from its size, so it must reach the new end of the file.
    const uint64_t riffSize = plan.NewLength() - (extent.RiffSizeOffset + 4);
    if (riffSize > UINT32_MAX || extent.SampleBytes() > UINT32_MAX) {
        if (BecomeRf64(source, layout, plan)) return std::nullopt;
        return ErrorMessage("With its cues, WAV file '" + fileName + "' would pass the 4 GiB a RIFF file can hold, "
                            "and it has no room reserved to become an RF64 file; it was not changed.");
    }
    plan.Patches.push_back({extent.RiffSizeOffset, Le32(static_cast<uint32_t>(riffSize))});
    // The cue data goes right after the samples the file holds; a `data` size that claims more
    // would make every reader take the new cue chunk for audio.
    if (extent.DataSizeNeedsFix())
        plan.Patches.push_back({extent.DataSizeOffset, Le32(static_cast<uint32_t>(extent.SampleBytes()))});
    return std::nullopt;
}

}  // namespace

std::optional<CueTail> PlanCueTail(const ByteSource& source, const WavCueReadResult& layout,
                                   CueSequence cues)
{
    CueTail tail;
    // RIFF wants every chunk at an even offset: after odd sample data comes
    // one zero byte that the `data` size does not count.
    tail.PadByte = layout.Extent.SampleBytes() % 2 == 1;
    tail.Cues = cues;
    tail.CueDataBytes = CueDataBytes(cues);
    if (!AppendKeptBytes(source, KeptRanges(source, layout), tail.KeptBytes)) return std::nullopt;
    return tail;
}

bool WriteCueTail(const CueTail& tail, const CueDataSink& write)
{
    if (tail.PadByte && !write(std::string_view("\0", 1))) return false;
    if (!WriteCueData(tail.Cues, write)) return false;
    return tail.KeptBytes.empty() || write(tail.KeptBytes);
}

std::variant<CueWritePlan, UserMessage> PlanCueWrite(const ByteSource& source, const WavCueReadResult& layout,
                                                     CueSequence cues, const std::string& fileName)
{
    const WavDataExtent& extent = layout.Extent;
    if (!layout.HasExtent || extent.DataEndOffset > extent.FileLength)
        return ErrorMessage("Can't seek to 'cue' subchunk in WAV file '" + fileName + "'.");
    const UserMessage writeFailed = ErrorMessage("Can't write to wav file '" + fileName + "'.");
    std::optional<CueTail> tail = PlanCueTail(source, layout, cues);
    if (!tail) return writeFailed;

    CueWritePlan plan;
    plan.TailOffset = extent.DataEndOffset;
    plan.Tail = std::move(*tail);
    plan.OldLength = extent.FileLength;
    if (auto refusal = PatchSizeFields(source, layout, fileName, plan)) return *refusal;
    RetireCueDataBeforeSamples(layout.Location, plan.Patches);
    return plan;
}

}  // namespace ms
