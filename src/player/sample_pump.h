#pragma once
// Moves the bytes of queued buffers into the device's output, converting
// where the device lacks the file's sample format: 64-bit float samples go
// out as 32-bit float. Samples and frames may be split across buffers; the
// pump carries the unfinished sample over. Real-time safe: no allocation,
// no lock, no system call.

#include <cstddef>
#include <cstdint>

namespace ms {

enum class SampleConversion : uint8_t { None, Float64ToFloat32 };

class SamplePump {
public:
    explicit SamplePump(SampleConversion conversion = SampleConversion::None) : conversion_(conversion) {}

    // Converts from `in` (at most `inBytes`) into `out` (at most `outBytes`);
    // returns the output bytes written and sets `inUsed` to the input bytes
    // taken. Stops when either side is exhausted.
    size_t Pump(const char* in, size_t inBytes, size_t& inUsed, char* out, size_t outBytes);
    // Forgets a half-taken sample (after a reset).
    void Clear() { carried_ = 0; }

private:
    SampleConversion conversion_;
    unsigned char carry_[8] = {};
    size_t carried_ = 0;
};

}  // namespace ms
