#pragma once
// Summarises one file on a worker thread from the moment it is started. The
// newest job wins: destroying a job (because another file was selected)
// cancels it at once and waits only for the block in hand. Nothing is
// written to disk.

#include <memory>
#include <string>

#include "peaks/peak_summary.h"
#include "peaks/sample_format.h"

namespace ms {

class PeakJob {
public:
    // Opens the file and starts the worker; a file that cannot be opened or
    // shown gives a job with no summary and an Error() text naming the file.
    explicit PeakJob(const std::string& fileName);
    ~PeakJob();
    PeakJob(const PeakJob&) = delete;
    PeakJob& operator=(const PeakJob&) = delete;

    // Shared so that a drawing in progress keeps the summary alive.
    std::shared_ptr<const PeakSummary> Summary() const;
    const SampleLayout& Layout() const;
    const std::string& Error() const;
    bool Finished() const;
};

// Reads frames straight from the file for zooms finer than the finest level
// (single samples drawn as a line).
class SampleReader {
public:
    explicit SampleReader(const std::string& fileName);
    bool IsOpen() const;
    const SampleLayout& Layout() const;
    // Interleaved floats of frames [first, first + count), fewer at the end.
    size_t Read(uint64_t first, size_t count, float* out) const;
};

}  // namespace ms
