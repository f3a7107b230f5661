#pragma once
// Reads frames straight from the file for zooms finer than the finest level
// of the summary (single samples drawn as a line).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "peaks/sample_format.h"
#include "riff/byte_source.h"

namespace ms {

class SampleReader {
public:
    explicit SampleReader(const std::string& fileName);
    bool IsOpen() const;
    // The file's layout; all zero when it is not open.
    const SampleLayout& Layout() const;
    // Interleaved floats of frames [first, first + count), fewer at the end;
    // returns the frames delivered (0 past the end or when the read fails).
    size_t Read(uint64_t first, size_t count, float* out) const;

private:
    std::unique_ptr<FileByteSource> source_;
    SampleLayout layout_;
    mutable std::vector<char> bytes_;
};

}  // namespace ms
