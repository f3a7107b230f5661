/*
 * Serves bounded reads from memory, from a stretch of another source and from a file descriptor.
 * ReadUpTo and ReadBlockUpTo clamp a request to Size() and then go through the virtual ReadAt,
 * which refuses a range that does not fit. Small file reads are copied from one cached window,
 * which the const ReadAt rewrites, so two threads must not read one FileByteSource at once.
 */
#include "riff/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "fileio/regular_file.h"

namespace ms {
namespace {

constexpr size_t kReadWindowBytes = 64 * 1024;

}  // namespace

std::string ByteSource::ReadUpTo(uint64_t offset, uint64_t length) const
{
    if (offset >= Size()) return {};
    // With 10 bytes and offset 8, a request for 100 yields 2; the check above keeps the
    // subtraction from wrapping.
    const uint64_t available = std::min(length, Size() - offset);
    std::string bytes(static_cast<size_t>(available), '\0');
    if (!ReadAt(offset, bytes.data(), bytes.size())) return {};
    return bytes;
}

ByteSource::Block ByteSource::ReadBlockUpTo(uint64_t offset, uint64_t length) const
{
    if (offset >= Size()) return {};
    const auto available = static_cast<size_t>(std::min(length, Size() - offset));
    Block block{std::unique_ptr<char[]>(new char[available]), available};
    if (!ReadAt(offset, block.data.get(), available)) return {};
    return block;
}

bool MemoryByteSource::ReadAt(uint64_t offset, void* out, size_t length) const
{
    if (offset > bytes_.size() || length > bytes_.size() - offset) return false;
    if (length > 0) std::memcpy(out, bytes_.data() + offset, length);
    return true;
}

// Offset 90 and length 50 in a 100-byte source leave 10 bytes. `whole` is held by reference and
// must outlive this object.
ByteRangeSource::ByteRangeSource(const ByteSource& whole, uint64_t offset, uint64_t length)
    : whole_(whole), offset_(offset), size_(offset < whole.Size() ? std::min(length, whole.Size() - offset) : 0)
{
}

bool ByteRangeSource::ReadAt(uint64_t offset, void* out, size_t length) const
{
    if (offset > size_ || length > size_ - offset) return false;
    return whole_.ReadAt(offset_ + offset, out, length);
}

std::string CannotOpenWavText(const std::string& fileName, int error)
{
    // Only a regular file is opened: the refusal of anything else reads EINVAL, which says nothing.
    const std::string reason = error == EINVAL ? "not a regular file" : std::strerror(error);
    return "Can't open WAV file '" + fileName + "' for reading (" + reason + ").";
}

FileByteSource::FileByteSource(const std::string& fileName)
{
    // The size comes with the open's own check that this is a regular file.
    fd_ = OpenRegularFile(fileName, O_RDONLY, &size_);
    if (fd_ < 0) openError_ = errno;
}

FileByteSource::FileByteSource(Borrowed file) : fd_(file.fd), ownsFd_(false)
{
    LearnSize();
}

void FileByteSource::LearnSize()
{
    struct stat info {};
    if (fd_ >= 0 && ::fstat(fd_, &info) == 0) {
        size_ = static_cast<uint64_t>(info.st_size);
        return;
    }
    // Saved before close, which may change errno.
    if (fd_ >= 0) openError_ = errno;
    if (ownsFd_ && fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

FileByteSource::~FileByteSource()
{
    if (ownsFd_ && fd_ >= 0) ::close(fd_);
}

bool FileByteSource::ReadAt(uint64_t offset, void* out, size_t length) const
{
    if (fd_ < 0 || offset > size_ || length > size_ - offset) return false;
    if (length >= kReadWindowBytes) return ReadDirect(offset, out, length);
    // In a 100000-byte file with the window filled from 0, 8 bytes at 65530 would end at 65538,
    // past its 65536, so it is refilled from 65530 with the remaining 34470.
    const bool inWindow = offset >= windowOffset_ && offset - windowOffset_ + length <= windowSize_;
    if (!inWindow) {
        if (!window_) window_ = std::make_unique_for_overwrite<char[]>(kReadWindowBytes);
        const size_t fill = static_cast<size_t>(std::min<uint64_t>(kReadWindowBytes, size_ - offset));
        // A failed refill may have overwritten part of the window, so it counts as empty until the
        // read succeeds.
        windowSize_ = 0;
        if (!ReadDirect(offset, window_.get(), fill)) return false;
        windowSize_ = fill;
        windowOffset_ = offset;
    }
    std::memcpy(out, window_.get() + (offset - windowOffset_), length);
    return true;
}

bool FileByteSource::ReadDirect(uint64_t offset, void* out, size_t length) const
{
    auto* cursor = static_cast<char*>(out);
    while (length > 0) {
        const ssize_t got = ::pread(fd_, cursor, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ends sooner than the size recorded at opening; failing here also
        // keeps the loop from spinning.
        if (got <= 0) return false;
        cursor += got;
        offset += static_cast<uint64_t>(got);
        length -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace ms
