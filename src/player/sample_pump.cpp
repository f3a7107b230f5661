/*
 * Moves sample bytes from input to output, either copied unchanged or narrowed from 64-bit to
 * 32-bit floats, with a split sample's first bytes kept in carry_ between calls.
 */
#include "player/sample_pump.h"

#include <algorithm>
#include <cstring>

namespace ms {
namespace {

void WriteFloat32(double sample, char* out)
{
    const float narrowed = static_cast<float>(sample);
    std::memcpy(out, &narrowed, sizeof narrowed);
}

}  // namespace

size_t SamplePump::Pump(const char* in, size_t inBytes, size_t& inUsed, char* out, size_t outBytes)
{
    if (conversion_ == SampleConversion::None) {
        const size_t n = std::min(inBytes, outBytes);
        std::memcpy(out, in, n);
        inUsed = n;
        return n;
    }
    size_t produced = 0;
    inUsed = 0;
    // Stops when no whole float fits: with 10 bytes of room it writes 8 and leaves the remaining
    // input unused.
    while (produced + 4 <= outBytes && inUsed < inBytes) {
        if (carried_ == 0 && inBytes - inUsed >= 8) {
            double sample;
            std::memcpy(&sample, in + inUsed, 8);
            inUsed += 8;
            WriteFloat32(sample, out + produced);
            produced += 4;
            continue;
        }
        // A sample split across two buffers is collected byte by byte.
        const size_t take = std::min<size_t>(8 - carried_, inBytes - inUsed);
        std::memcpy(carry_ + carried_, in + inUsed, take);
        carried_ += take;
        inUsed += take;
        // Input ended mid-sample. Of 12 bytes, 8 became a float and 4 wait here, yet all count as
        // used because they were copied.
        if (carried_ < 8) break;
        double sample;
        std::memcpy(&sample, carry_, 8);
        carried_ = 0;
        WriteFloat32(sample, out + produced);
        produced += 4;
    }
    return produced;
}

}  // namespace ms
