#pragma once
// The played file: open for reading while a playback exists, read in order
// from a position that moves only at a start and at a jump. Its bytes come
// through the same file source the chunk walker reads, so the header is
// found the same way as everywhere else, through the same open file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "riff/byte_source.h"

namespace ms {

class WavStream {
public:
    explicit WavStream(const std::string& fileName) : source_(fileName) {}

    bool IsOpen() const { return source_.IsOpen(); }
    const ByteSource& source() const { return source_; }

    // False when `offset` lies beyond the end of the file.
    bool Seek(uint64_t offset);
    // Up to `length` bytes from the position, which moves past them; fewer
    // at the end of the file, 0 there or on a device error.
    size_t Read(char* out, size_t length);

private:
    FileByteSource source_;
    uint64_t position_ = 0;
};

}  // namespace ms
