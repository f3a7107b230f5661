#include "riff/wav_cue_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "riff/cue_records.h"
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
    for (const auto& chunk : {layout.Location.CueChunk, layout.Location.AdtlList})
        if (chunk) ranges.push_back(ChunkRange(source, *chunk, extent.FileLength));
    std::sort(ranges.begin(), ranges.end(), [](const ByteRange& a, const ByteRange& b) { return a.begin < b.begin; });
    return ranges;
}

bool AppendKeptBytes(const ByteSource& source, const WavCueReadResult& layout, std::string& tail)
{
    uint64_t at = layout.Extent.DataEndOffset;
    const uint64_t end = layout.Extent.FileLength;
    auto keep = [&](uint64_t upTo) {
        if (upTo <= at) return true;
        const size_t length = static_cast<size_t>(upTo - at);
        const size_t oldSize = tail.size();
        tail.resize(oldSize + length);
        return source.ReadAt(at, tail.data() + oldSize, length);
    };
    for (const ByteRange& replaced : ReplacedRanges(source, layout)) {
        if (!keep(std::min(replaced.begin, end))) return false;
        at = std::max(at, replaced.end);
    }
    return keep(end);
}

bool WriteAll(int fd, const std::string& bytes, uint64_t offset)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The tail, the `RIFF` size and the flush; the file is closed on every path.
// Returns the file's length afterwards, or nothing on failure.
std::optional<uint64_t> WriteTailAndSize(int fd, const std::string& tail, const WavDataExtent& extent,
                                         uint32_t riffSize)
{
    std::string sizeField;
    AppendLe32(sizeField, riffSize);
    struct stat info {};
    const bool ok = WriteAll(fd, tail, extent.DataEndOffset) && WriteAll(fd, sizeField, extent.RiffSizeOffset) &&
                    ::fsync(fd) == 0 &&
                    ::fstat(fd, &info) == 0;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed) return std::nullopt;
    return static_cast<uint64_t>(info.st_size);
}

}  // namespace

std::optional<std::string> ComposeCueTail(const ByteSource& source, const WavCueReadResult& layout,
                                          const std::vector<CUEARRAY>& cues)
{
    std::string tail;
    // RIFF wants every chunk at an even offset: after odd sample data comes
    // one zero byte that the `data` size does not count.
    if (layout.Extent.SampleBytes() % 2 == 1) tail.push_back('\0');
    const RawCueData records = RecordsFromCues(cues);
    tail += RenderCueChunk(records.Points);
    tail += RenderAdtlList(records.List);
    if (!AppendKeptBytes(source, layout, tail)) return std::nullopt;
    return tail;
}

CueWriteResult WriteWavCueTail(const std::string& fileName, const WavCueReadResult& layout,
                               const std::vector<CUEARRAY>& cues)
{
    CueWriteResult result;
    const WavDataExtent& extent = layout.Extent;
    const UserMessage writeFailed = ErrorMessage("Can't write to wav file '" + fileName + "'.");
    if (!layout.HasExtent || extent.ShortfallExceedsData || extent.DataEndOffset > extent.FileLength) {
        result.Messages.push_back(ErrorMessage("Can't seek to 'cue' subchunk in WAV file '" + fileName + "'."));
        return result;
    }
    std::optional<std::string> tail;
    {
        const FileByteSource source(fileName);
        if (source.IsOpen()) tail = ComposeCueTail(source, layout, cues);
    }
    const uint64_t newEnd = extent.DataEndOffset + (tail ? tail->size() : 0);
    // The `RIFF` size stays as far off the file's length as it was, so it
    // keeps agreeing with the `data` size, which is not rewritten.
    const int64_t riffSize = static_cast<int64_t>(newEnd) - static_cast<int64_t>(extent.RiffSizeOffset + 4) +
                             extent.LengthShortfall;
    if (!tail || riffSize < 0 || riffSize > int64_t{UINT32_MAX}) {
        result.Messages.push_back(writeFailed);
        return result;
    }
    const int fd = ::open(fileName.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        result.Messages.push_back(ErrorMessage("Can't open WAV file '" + fileName + "' for writing."));
        return result;
    }
    const auto lengthAfter = WriteTailAndSize(fd, *tail, extent, static_cast<uint32_t>(riffSize));
    if (!lengthAfter) {
        result.Messages.push_back(writeFailed);
        return result;
    }
    result.Written = true;
    if (newEnd < *lengthAfter && !TruncateFile(fileName, newEnd))
        result.Messages.push_back(ErrorMessage("Failed to truncate file '" + fileName + "' to the correct size."));
    return result;
}

bool TruncateFile(const std::string& fileName, uint64_t length)
{
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool cut = ::ftruncate(fd, static_cast<off_t>(length)) == 0 && ::fsync(fd) == 0;
    return ::close(fd) == 0 && cut;
}

}  // namespace ms
