#include "peaks/peak_job.h"

#include <algorithm>
#include <new>
#include <vector>

#include "peaks/read_ahead.h"

namespace ms {
namespace {

// Big sequential reads keep the disk (or the page cache) busy; two blocks of
// a few MiB also bound the job's memory and how long a cancelled job keeps
// its caller waiting.
constexpr size_t kReadBytes = size_t{2} << 20;
// Decoded floats are handed on in slices small enough to stay in the
// processor's first-level cache between decoding and summing.
constexpr size_t kDecodeSamples = 4096;

std::string CannotShow(const std::string& fileName, const std::string& why)
{
    return "Can't show the waveform of '" + fileName + "': " + why;
}

std::string LayoutError(const std::string& fileName, SampleLayoutProblem problem)
{
    switch (problem) {
    case SampleLayoutProblem::NotWav: return CannotShow(fileName, "invalid WAV file header.");
    case SampleLayoutProblem::UnshownFormat: return CannotShow(fileName, "its sample format is not supported.");
    case SampleLayoutProblem::NoSamples: return CannotShow(fileName, "it holds no samples.");
    case SampleLayoutProblem::None: break;
    }
    return {};
}

const std::string kNoError;

}  // namespace

PeakJob::PeakJob(const std::string& fileName) : fileName_(fileName)
{
    auto source = std::make_unique<FileByteSource>(fileName);
    SampleLayoutProblem problem = SampleLayoutProblem::None;
    const auto layout = source->IsOpen() ? ReadSampleLayout(*source, &problem) : std::nullopt;
    if (!source->IsOpen()) error_ = "Can't open WAV file '" + fileName + "' for reading.";
    else if (!layout) error_ = LayoutError(fileName, problem);
    if (layout) {
        layout_ = *layout;
        try {
            summary_ = std::make_shared<PeakSummary>(layout_.Channels, layout_.FrameCount);
        } catch (const std::bad_alloc&) {
            error_ = CannotShow(fileName, "not enough memory.");
        }
    }
    if (!summary_) {
        finished_.store(true, std::memory_order_release);
        return;
    }
    worker_ = std::thread(&PeakJob::Run, this, std::move(source));
}

PeakJob::~PeakJob()
{
    cancelled_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
}

void PeakJob::Run(std::unique_ptr<FileByteSource> source)
{
    try {
        Summarise(*source);
    } catch (const std::bad_alloc&) {
        error_ = CannotShow(fileName_, "not enough memory.");
    }
    finished_.store(true, std::memory_order_release);
}

void PeakJob::Summarise(const FileByteSource& source)
{
    const size_t bytesPerFrame = layout_.BytesPerFrame;
    const size_t framesPerSlice = std::max<size_t>(1, kDecodeSamples / layout_.Channels);
    std::vector<float> samples(framesPerSlice * layout_.Channels);
    ReadAhead reader(source, layout_.DataOffset, layout_.FrameCount * bytesPerFrame,
                     std::max<size_t>(1, kReadBytes / bytesPerFrame) * bytesPerFrame);
    while (!cancelled_.load(std::memory_order_relaxed)) {
        const std::span<const char> block = reader.Next();
        if (block.empty()) break;
        const size_t frames = block.size() / bytesPerFrame;
        for (size_t done = 0; done < frames; done += framesPerSlice) {
            const size_t slice = std::min(framesPerSlice, frames - done);
            DecodeFrames(layout_, block.data() + done * bytesPerFrame, slice, samples.data());
            summary_->AddFrames(samples.data(), slice);
        }
    }
    if (reader.Failed()) error_ = "Can't read the samples of WAV file '" + fileName_ + "'.";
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
    return finished_.load(std::memory_order_acquire) ? error_ : kNoError;
}

bool PeakJob::Finished() const
{
    return finished_.load(std::memory_order_acquire);
}

}  // namespace ms
