#include "player/wav_stream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ms {

WavStream::WavStream(const std::string& fileName)
{
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    size_ = static_cast<uint64_t>(info.st_size);
}

WavStream::~WavStream()
{
    if (fd_ >= 0) ::close(fd_);
}

bool WavStream::ReadAt(uint64_t offset, void* out, size_t length) const
{
    if (offset > size_ || length > size_ - offset) return false;
    char* target = static_cast<char*>(out);
    while (length > 0) {
        const ssize_t got = ::pread(fd_, target, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        target += got;
        offset += static_cast<uint64_t>(got);
        length -= static_cast<size_t>(got);
    }
    return true;
}

bool WavStream::Seek(uint64_t offset)
{
    if (offset > size_) return false;
    position_ = offset;
    return true;
}

size_t WavStream::Read(char* out, size_t length)
{
    size_t total = 0;
    while (total < length) {
        const ssize_t got = ::pread(fd_, out + total, length - total, static_cast<off_t>(position_));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        total += static_cast<size_t>(got);
        position_ += static_cast<uint64_t>(got);
    }
    return total;
}

}  // namespace ms
