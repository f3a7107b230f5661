/*
 * Reads a WAV file's layout on the calling thread, then decodes its samples into a shared summary
 * on a worker thread. The summary publishes its own progress, so it can be read while it fills.
 * The error text has no such protection and is handed out only once finished_ is set.
 */
#include "peaks/peak_job.h"

#include <new>

#include "peaks/decoded_frames.h"

namespace ms {
namespace {

std::string CannotShow(const std::string& fileName, const std::string& why)
{
    return "Can't show the waveform of '" + fileName + "': " + why;
}

const std::string kNoError;

}  // namespace

PeakJob::PeakJob(const std::string& fileName) : fileName_(fileName)
{
    auto source = std::make_unique<FileByteSource>(fileName);
    SampleLayoutProblem problem = SampleLayoutProblem::None;
    const auto layout = source->IsOpen() ? ReadSampleLayout(*source, &problem) : std::nullopt;
    if (!source->IsOpen()) error_ = CannotOpenWavText(fileName, source->OpenError());
    else if (!layout) error_ = CannotShow(fileName, SampleLayoutProblemText(problem));
    if (layout) {
        layout_ = *layout;
        try {
            summary_ = std::make_shared<PeakSummary>(layout_.Channels, layout_.FrameCount);
        } catch (const std::bad_alloc&) {
            error_ = CannotShow(fileName, "not enough memory.");
        }
    }
    // No worker will run, so the flag is set here; otherwise Error() would keep returning the
    // empty text.
    if (!summary_) {
        finished_.store(true, std::memory_order_release);
        return;
    }
    worker_ = std::thread(&PeakJob::Run, this, std::move(source));
}

PeakJob::~PeakJob()
{
    cancelled_.store(true, std::memory_order_relaxed);
    // Run uses this object's members, so they must outlive it; without a summary no thread was
    // started.
    if (worker_.joinable()) worker_.join();
}

void PeakJob::Run(std::unique_ptr<FileByteSource> source)
{
    // An exception leaving the thread's function would terminate the program.
    try {
        Summarise(*source);
    } catch (const std::bad_alloc&) {
        error_ = CannotShow(fileName_, "not enough memory.");
    }
    finished_.store(true, std::memory_order_release);
}

void PeakJob::Summarise(const FileByteSource& source)
{
    const bool read = DecodeAllFrames(source, layout_, [this](const float* interleaved, size_t frames) {
        summary_->AddFrames(interleaved, frames);
        return !cancelled_.load(std::memory_order_relaxed);
    });
    if (!read) error_ = "Can't read the samples of WAV file '" + fileName_ + "'.";
}

std::shared_ptr<const PeakSummary> PeakJob::Summary() const
{
    return summary_;
}

const SampleLayout& PeakJob::Layout() const
{
    return layout_;
}

const std::string& PeakJob::Error() const
{
    // The acquire pairs with the release store, so seeing true also means seeing the final error_.
    return finished_.load(std::memory_order_acquire) ? error_ : kNoError;
}

bool PeakJob::Finished() const
{
    return finished_.load(std::memory_order_acquire);
}

}  // namespace ms
