/*
 * Passes blocks from a reading thread to one consumer through two alternating buffers. blocksRead_
 * and blocksHanded_, both guarded by mutex_, decide who owns a buffer: the thread refills one
 * after Next() has released it, and Next() waits until its block is counted as read. Both sides
 * sleep on changed_.
 */
#include "peaks/read_ahead.h"

#include <algorithm>

namespace ms {

// A block size of 0 is raised to 1, since empty reads would never advance `done`.
ReadAhead::ReadAhead(const ByteSource& source, uint64_t offset, uint64_t length, size_t blockBytes)
    : source_(source), offset_(offset), length_(length), blockBytes_(std::max<size_t>(1, blockBytes))
{
    buffers_[0].resize(blockBytes_);
    buffers_[1].resize(blockBytes_);
    thread_ = std::thread(&ReadAhead::ReadBlocks, this);
}

ReadAhead::~ReadAhead()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void ReadAhead::ReadBlocks()
{
    for (uint64_t block = 0, done = 0; done < length_; ++block) {
        {
            // Block n reuses the buffer of block n - 2, free once the consumer
            // has asked for the block after it.
            std::unique_lock lock(mutex_);
            // Block 0 is read at once; block 1 waits for the first Next(), block 2 for the second.
            changed_.wait(lock, [&] { return stopping_ || block < blocksHanded_ + 1; });
            if (stopping_) break;
        }
        const auto size = static_cast<size_t>(std::min<uint64_t>(blockBytes_, length_ - done));
        // Read outside the lock, so that the consumer can take the other buffer meanwhile.
        const bool read = source_.ReadAt(offset_ + done, buffers_[block % 2].data(), size);
        {
            std::lock_guard lock(mutex_);
            if (!read) {
                failed_ = true;
                break;
            }
            sizes_[block % 2] = size;
            blocksRead_ = block + 1;
        }
        changed_.notify_all();
        done += size;
    }
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

std::span<const char> ReadAhead::Next()
{
    std::unique_lock lock(mutex_);
    // Asking for the next block frees the buffer of the one handed out before.
    const uint64_t wanted = blocksHanded_;
    blocksHanded_ = wanted + 1;
    changed_.notify_all();
    changed_.wait(lock, [&] { return blocksRead_ > wanted || finished_; });
    // A block read before a failure is still handed out; a missing one gives the empty span.
    if (blocksRead_ <= wanted) return {};
    return {buffers_[wanted % 2].data(), sizes_[wanted % 2]};
}

bool ReadAhead::Failed() const
{
    std::lock_guard lock(mutex_);
    return failed_;
}

}  // namespace ms
