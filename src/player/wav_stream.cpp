/*
 * Reads the file in sequence from a position that Seek keeps within the source's size, so the
 * subtraction in Read cannot wrap below zero.
 */
#include "player/wav_stream.h"

#include <algorithm>

namespace ms {

bool WavStream::Seek(uint64_t offset)
{
    if (offset > source_.Size()) return false;
    position_ = offset;
    return true;
}

size_t WavStream::Read(char* out, size_t length)
{
    const size_t available = static_cast<size_t>(std::min<uint64_t>(length, source_.Size() - position_));
    if (available == 0 || !source_.ReadAt(position_, out, available)) return 0;
    position_ += available;
    return available;
}

}  // namespace ms
