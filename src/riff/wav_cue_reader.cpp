#include "riff/wav_cue_reader.h"

#include <algorithm>
#include <limits>

#include "core/text_decoding.h"
#include "core/text_util.h"
#include "riff/cue_records.h"
#include "riff/little_endian.h"

namespace ms {
namespace {

std::optional<UserMessage> HeaderProblemMessage(WavHeaderProblem problem)
{
    switch (problem) {
    case WavHeaderProblem::None: return std::nullopt;
    case WavHeaderProblem::MissingRiff: return ReportMissingChunk("RIFF");
    case WavHeaderProblem::MissingFmt: return ReportMissingChunk("fmt");
    case WavHeaderProblem::MissingData: return ReportMissingChunk("data");
    case WavHeaderProblem::UnsupportedFormat:
        return ErrorMessage("This WAV file is not a standard Windows PCM or IEEE754 32-bit/64-bit (MSVC++ "
                            "float/double) file.");
    case WavHeaderProblem::InvalidFormat: return ErrorMessage("Invalid WAV file header.");
    }
    return std::nullopt;
}

// Both chunks are looked for from the end of the sample data, and neither search is held to the
// `RIFF` size: a file longer than its header declares (an unfinished header, an appended tag) must
// still show the cue data written after its samples. The list is taken wherever it stands
// relative to the `cue ` chunk, and lists of other form types (`INFO`) are stepped over, so labels
// stored by writers that put an `INFO` list first are not lost.
CueDataChunks LocateAfterData(const ByteSource& source, uint64_t dataEnd)
{
    CueDataChunks found;
    ChunkCursor cursor(source, dataEnd);
    found.CueChunk = cursor.DescendChunk(kFourCCCue, nullptr);
    cursor.Seek(dataEnd);
    while (const auto list = cursor.DescendChunk(kFourCCList, nullptr)) {
        if (list->FormType == kFourCCAdtl) {
            found.AdtlList = list;
            break;
        }
        if (!cursor.AscendChunk(*list)) break;
    }
    return found;
}

std::optional<FourCC> FormTypeOf(const ByteSource& source, const ChunkInfo& list)
{
    unsigned char type[4];
    if (list.Size < 4 || !source.ReadAt(list.DataOffset, type, sizeof type)) return std::nullopt;
    return ReadLe32(type);
}

// The chunks between the `RIFF` form type and the `data` chunk, walked once: cue data and the code page.
struct BeforeData {
    CueDataChunks Cues;
    std::optional<ChunkInfo> Cset;
};

BeforeData LocateBeforeData(const ByteSource& source, const WavHeader& header)
{
    BeforeData found;
    ChunkCursor cursor(source, header.Riff.DataOffset + 4);
    while (cursor.Position() < header.Data.HeaderOffset()) {
        auto chunk = cursor.NextChunk(&header.Riff);
        if (!chunk || chunk->HeaderOffset() >= header.Data.HeaderOffset()) break;
        if (chunk->Id == kFourCCCue && !found.Cues.CueChunk) found.Cues.CueChunk = chunk;
        if (chunk->Id == kFourCCCset && !found.Cset) found.Cset = chunk;
        if (chunk->Id == kFourCCList && !found.Cues.AdtlList && FormTypeOf(source, *chunk) == kFourCCAdtl) {
            chunk->FormType = kFourCCAdtl;
            found.Cues.AdtlList = chunk;
        }
        if (!cursor.AscendChunk(*chunk)) break;
    }
    return found;
}

std::optional<uint32_t> ReadPointCount(const ByteSource& source, const ChunkInfo& cueChunk)
{
    unsigned char count[4];
    if (cueChunk.Size < 4 || !source.ReadAt(cueChunk.DataOffset, count, sizeof count)) return std::nullopt;
    return ReadLe32(count);
}

// The checks that refuse the cue chunk: its size must match its count (in
// 64 bits, so a huge count cannot wrap into a match), and appending must stay
// within the capacity.
std::optional<UserMessage> CheckPointCount(const ChunkInfo& cueChunk, uint32_t count,
                                           const WavCueReadOptions& options)
{
    if (kCuePointRecordBytes * count + 4 != cueChunk.Size)
        return ErrorMessage("Number of found Cue points doesn't match size of cue chunk.");
    const int64_t total = int64_t{options.StartIndex} + count;
    if (options.StartIndex > 0 && total > options.MaxCues)
        return ErrorMessage(StrPrintf("Maximum number of Cue points (%d) exceeded by %lld - can't proceed!",
                                      options.MaxCues, static_cast<long long>(total - options.MaxCues)));
    return std::nullopt;
}

// The points a read takes: as many as the capacity leaves room for.
uint64_t PointsWanted(uint32_t count, const WavCueReadOptions& options)
{
    const int64_t room = std::max<int64_t>(int64_t{options.MaxCues} - options.StartIndex, 0);
    return static_cast<uint64_t>(std::min<int64_t>(count, room));
}

void WarnOfUnreadPoints(size_t read, uint32_t count, UserMessages& warnings)
{
    if (read < count)
        warnings.push_back({StrPrintf("Only %zu of %u Cue points could be read.", read, count), "Warning",
                            MessageIcon::Information});
}

// The number of whole point records the file holds of those a read takes.
size_t PointsHeld(const ByteSource& source, const ChunkInfo& cueChunk, uint32_t count, const WavCueReadOptions& options)
{
    const uint64_t first = cueChunk.DataOffset + 4;
    if (first >= source.Size()) return 0;
    const uint64_t bytes = std::min(PointsWanted(count, options) * kCuePointRecordBytes, source.Size() - first);
    return static_cast<size_t>(bytes / kCuePointRecordBytes);
}

// The `CSET` chunk says which code page the file's texts are in; writers put it before or after
// the samples. `cset` is the one the walk in front of the samples found, if any.
uint16_t ReadCodePage(const ByteSource& source, std::optional<ChunkInfo> cset, uint64_t dataEnd)
{
    if (!cset) cset = ChunkCursor(source, dataEnd).DescendChunk(kFourCCCset, nullptr);
    unsigned char codePage[2];
    if (!cset || cset->Size < 2 || !source.ReadAt(cset->DataOffset, codePage, sizeof codePage)) return 0;
    return ReadLe16(codePage);
}

// A file cut short inside its list loses the sub-chunks stored in the missing part.
std::optional<std::string> CutListNote(const ByteSource& source, const std::optional<ChunkInfo>& list)
{
    if (!list || list->End() <= source.Size()) return std::nullopt;
    return StrPrintf("The WAV file ends %llu bytes before the end of its 'LIST' chunk: the labels, notes and lengths "
                     "stored in the missing part could not be read.",
                     static_cast<unsigned long long>(list->End() - source.Size()));
}

// The list's sub-chunks, as far as the file holds them.
ByteRangeSource AdtlListData(const ByteSource& source, const std::optional<ChunkInfo>& list)
{
    if (!list || list->Size < 4) return ByteRangeSource(source, 0, 0);
    return ByteRangeSource(source, list->DataOffset + 4, list->Size - 4);
}

}  // namespace

CueDataChunks CueDataLocation::Chosen() const
{
    const bool after = AfterData.CueChunk.has_value() || !BeforeData.CueChunk.has_value();
    const CueDataChunks& same = after ? AfterData : BeforeData;
    const CueDataChunks& other = after ? BeforeData : AfterData;
    return {same.CueChunk, same.AdtlList ? same.AdtlList : other.AdtlList};
}

WavCueReadResult ReadWavCueData(const ByteSource& source, const WavCueReadOptions& options)
{
    WavCueReadResult result;
    WavHeader header;
    if ((result.Error = HeaderProblemMessage(ReadWavFormat(source, header)))) return result;
    result.HasExtent = true;
    result.Format = header.Format;
    result.Extent = ComputeDataExtent(header, source.Size());
    result.Location.AfterData = LocateAfterData(source, result.Extent.DataEndOffset);
    const BeforeData before = LocateBeforeData(source, header);
    result.Location.BeforeData = before.Cues;
    result.CodePage = ReadCodePage(source, before.Cset, result.Extent.DataEndOffset);
    const CueDataChunks chosen = result.Location.Chosen();

    const auto& cueChunk = chosen.CueChunk;
    const std::optional<uint32_t> count = cueChunk ? ReadPointCount(source, *cueChunk) : std::nullopt;
    if (!count || *count == 0) return result;
    result.PointCount = *count;
    if (options.CountOnly) return result;
    if ((result.Error = CheckPointCount(*cueChunk, *count, options))) return result;

    const size_t held = PointsHeld(source, *cueChunk, *count, options);
    WarnOfUnreadPoints(held, *count, result.Warnings);
    if (auto cut = CutListNote(source, chosen.AdtlList)) result.Notes.push_back(std::move(*cut));
    if (options.LayoutOnly) return result;
    const ByteRangeSource pointRecords(source, cueChunk->DataOffset + 4, held * kCuePointRecordBytes);
    if (options.TextsOnly) result.TextsAreUtf8 = CueTextsAreUtf8(pointRecords, AdtlListData(source, chosen.AdtlList));
    else result.Cues = CuesFromRecords(pointRecords, AdtlListData(source, chosen.AdtlList));
    return result;
}

WavCueReadResult ReadWavCueFile(const std::string& fileName, const WavCueReadOptions& options)
{
    return ReadWavCueFile(FileByteSource(fileName), fileName, options);
}

WavCueReadResult ReadWavCueFile(const FileByteSource& source, const std::string& fileName,
                                const WavCueReadOptions& options)
{
    if (!source.IsOpen()) {
        WavCueReadResult result;
        result.Error = ErrorMessage(CannotOpenWavText(fileName, source.OpenError()));
        return result;
    }
    return ReadWavCueData(source, options);
}

uint16_t ReadWavCodePage(const std::string& fileName)
{
    const WavCueReadResult read =
        ReadWavCueFile(fileName, {.MaxCues = std::numeric_limits<int32_t>::max(), .TextsOnly = true});
    if (read.Error) return kNoCodePage;
    // CodePageOfCueTexts's rule, from what the read learnt of the texts without building the cues.
    if (read.CodePage != kNoCodePage) return read.CodePage;
    return read.TextsAreUtf8 ? kNoCodePage : kCodePageWindows1252;
}

}  // namespace ms
