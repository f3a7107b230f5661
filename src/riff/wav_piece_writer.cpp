/*
 * Copies a run of frames from an open WAV file into a new WAV file of its own, with cues. The
 * constructor opens the source once and keeps its format chunk, carried chunks and sample layout,
 * or leaves a text in problem_ when the file can't be used. Each WritePiece call then builds the
 * header in memory, has the samples copied from the shared descriptor and appends the cue data.
 * The piece takes its final name only after all of it has been written.
 */
#include "riff/wav_piece_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "fileio/regular_file.h"
#include "riff/byte_source.h"
#include "riff/carried_chunks.h"
#include "riff/chunk_walker.h"
#include "riff/cue_records.h"
#include "riff/little_endian.h"
#include "riff/wav_header.h"

namespace ms {
namespace {

// mkstemp makes files only the owner can read; a piece gets the permissions any new file of the
// user gets.
mode_t NewFileMode()
{
    // The mask can only be read by setting another, so the old one is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A mask of 022 gives 0644.
    return 0666 & ~mask;
}

// The kernel copies where it can; across file systems that refuse that, the bytes pass through a
// buffer instead.
bool CopyRange(int source, off_t offset, int target, off_t targetOffset, uint64_t length)
{
    while (length > 0) {
        off_t from = offset, to = targetOffset;
        // With explicit offsets the descriptor's own position is neither used nor moved, so
        // WritePiece can stay const and start anywhere.
        const ssize_t copied = ::copy_file_range(source, &from, target, &to, length, 0);
        if (copied > 0) {
            offset = from;
            targetOffset = to;
            length -= static_cast<uint64_t>(copied);
            continue;
        }
        if (copied < 0 && errno == EINTR) continue;
        // Zero means the source ended before the piece did. The listed errors only mean the kernel
        // won't copy between these files, so this stretch goes through the buffer.
        if (copied == 0 || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)) return false;
        static thread_local std::string buffer(1 << 20, '\0');
        const ssize_t got = ::pread(source, buffer.data(), std::min<uint64_t>(buffer.size(), length), offset);
        if (got <= 0 || !WriteAllAt(target, std::string_view(buffer.data(), static_cast<size_t>(got)),
                                    static_cast<uint64_t>(targetOffset)))
            return false;
        offset += got;
        targetOffset += got;
        length -= static_cast<uint64_t>(got);
    }
    return true;
}

std::string CueBytes(CueSequence cues)
{
    if (cues.empty()) return {};
    std::string bytes;
    bytes.reserve(CueDataBytes(cues));
    AppendCueData(bytes, cues);
    return bytes;
}

}  // namespace

WavPieceSource::WavPieceSource(const std::string& fileName)
{
    // Stays open for later WritePiece calls; the destructor closes it, also after a failure
    // further down.
    fd_ = OpenRegularFile(fileName, O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        problem_ = "cannot open for reading: " + std::string(std::strerror(errno));
        return;
    }
    const FileByteSource source(FileByteSource::Borrowed{fd_});
    WavHeader header;
    if (ReadWavFormat(source, header) != WavHeaderProblem::None || BytesPerFrame(header.Format) == 0) {
        problem_ = "not a PCM or floating-point WAV file";
        return;
    }
    // The format chunk the header was read from, also in RF64 and BW64 files.
    ChunkCursor cursor(source, header.Riff.DataOffset + 4);
    const auto fmt = cursor.DescendChunk(kFourCCFmt, &header.Riff);
    if (!fmt) {
        problem_ = "no format chunk";
        return;
    }
    fmtChunk_ = source.ReadUpTo(fmt->HeaderOffset(), kChunkHeaderBytes + fmt->Size);
    // The pad byte keeps the next chunk at an even offset; the chunk's own size field doesn't
    // count it.
    if (fmtChunk_.size() % 2 != 0) fmtChunk_ += '\0';
    const WavDataExtent extent = ComputeDataExtent(header, source.Size());
    carried_ = FindCarriedChunks(source, header, extent);
    dataOffset_ = extent.DataOffset;
    bytesPerFrame_ = BytesPerFrame(header.Format);
    // Whole frames only: 1003 bytes at 4 per frame give 250.
    frameCount_ = static_cast<int64_t>(extent.SampleBytes() / bytesPerFrame_);
}

WavPieceSource::~WavPieceSource()
{
    if (fd_ >= 0) ::close(fd_);
}

// Returns an empty string on success, else the reason. The frames asked for must lie within the
// source's samples.
std::string WavPieceSource::WritePiece(int64_t firstFrame, int64_t frameCount, CueSequence cues,
                                       const std::string& path) const
{
    const uint64_t dataBytes = static_cast<uint64_t>(frameCount) * bytesPerFrame_;
    const std::string cueChunks = CueBytes(cues);
    const std::string described = RenderCarriedChunks(carried_, static_cast<uint64_t>(firstFrame), static_cast<uint64_t>(frameCount));
    // Counts everything behind the size field, starting with the 4 bytes of WAVE. A 24-byte format
    // chunk and 1001 sample bytes, with nothing carried and no cues, give 4 + 24 + 8 + 1001 + 1 =
    // 1038.
    const uint64_t riffSize = 4 + fmtChunk_.size() + described.size() + kChunkHeaderBytes + dataBytes + dataBytes % 2 + cueChunks.size();
    if (riffSize > std::numeric_limits<uint32_t>::max()) return "the piece would be too large for a WAV file";

    // Being in the target's directory, the temporary file can be renamed over it in one step.
    std::string temporary = path + ".XXXXXX";
    const int target = ::mkstemp(temporary.data());
    if (target < 0) return "cannot create '" + path + "': " + std::strerror(errno);
    std::string head = "RIFF";
    AppendLe32(head, static_cast<uint32_t>(riffSize));
    head += "WAVE" + fmtChunk_ + described + "data";
    AppendLe32(head, static_cast<uint32_t>(dataBytes));
    const off_t from = static_cast<off_t>(dataOffset_ + static_cast<uint64_t>(firstFrame) * bytesPerFrame_);
    const auto headBytes = static_cast<off_t>(head.size());
    const bool written = WriteAllAt(target, head, 0) && CopyRange(fd_, from, target, headBytes, dataBytes) &&
                         WriteAllAt(target, dataBytes % 2 ? std::string(1, '\0') + cueChunks : cueChunks, head.size() + dataBytes);
    // Saved here because the calls below may overwrite errno.
    const int error = errno;
    ::fchmod(target, NewFileMode());
    // The close comes first so that it also runs after a failed write; the rename is reached only
    // when both went well.
    if (::close(target) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int reported = written ? errno : error;
        ::unlink(temporary.c_str());
        return "cannot write '" + path + "': " + std::strerror(reported);
    }
    return {};
}

}  // namespace ms
