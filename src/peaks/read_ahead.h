#pragma once
// Reads a run of bytes block by block on a thread of its own, one block ahead
// of the consumer, so that copying the next block out of the page cache
// overlaps the work on the current one.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "riff/byte_source.h"

namespace ms {

class ReadAhead {
public:
    // Starts reading [offset, offset + length) of `source`, which must outlive
    // this object and is read by no one else meanwhile.
    ReadAhead(const ByteSource& source, uint64_t offset, uint64_t length, size_t blockBytes);
    // Stops after the read in hand.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next block, valid until the following call; empty after the last
    // block or once a read failed.
    std::span<const char> Next();
    // A read failed (the file shrank or the device failed).
    bool Failed() const;

private:
    void ReadBlocks();

    const ByteSource& source_;
    const uint64_t offset_;
    const uint64_t length_;
    const size_t blockBytes_;
    std::vector<char> buffers_[2];
    size_t sizes_[2] = {};

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t blocksRead_ = 0;     // by the reading thread
    uint64_t blocksHanded_ = 0;   // to the consumer; all but the last are free again
    bool finished_ = false;       // the reading thread has nothing more to read
    bool failed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace ms
