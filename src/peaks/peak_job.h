#pragma once
// Summarises one file on a worker thread from the moment it is started. The
// newest job wins: destroying a job (because another file was selected)
// cancels it at once and waits only for the block in hand. Nothing is
// written to disk.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "peaks/peak_summary.h"
#include "peaks/sample_format.h"
#include "peaks/sample_reader.h"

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
    // Empty while the worker runs and after it succeeded; otherwise what went
    // wrong, naming the file (a read that failed half way keeps the summary
    // of what was read).
    const std::string& Error() const;
    // The worker has ended: the summary is complete, or an error stopped it.
    bool Finished() const;

private:
    void Run(std::unique_ptr<FileByteSource> source);
    void Summarise(const FileByteSource& source);

    std::string fileName_;
    SampleLayout layout_;
    std::shared_ptr<PeakSummary> summary_;
    // Written before `finished_` is set and never after.
    std::string error_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    std::thread worker_;
};

}  // namespace ms
