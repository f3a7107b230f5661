#pragma once
// The played file: open for reading while a playback exists, read in order
// from a position that moves only at a start and at a jump. It is also a
// byte source, so the header is found by the same chunk walker as
// everywhere else, through the same open file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "riff/byte_source.h"

namespace ms {

class WavStream : public ByteSource {
public:
    explicit WavStream(const std::string& fileName);
    ~WavStream() override;
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, void* out, size_t length) const override;

    // False when `offset` lies beyond the end of the file.
    bool Seek(uint64_t offset);
    // Up to `length` bytes from the position, which moves past them; fewer
    // at the end of the file, 0 there or on a device error.
    size_t Read(char* out, size_t length);

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t position_ = 0;
};

}  // namespace ms
