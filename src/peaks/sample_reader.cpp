/*
 * Opens a WAV file and decodes requested runs of its frames; a file whose layout cannot be read is
 * dropped, so IsOpen() is false for it too.
 */
#include "peaks/sample_reader.h"

#include <algorithm>

namespace ms {

SampleReader::SampleReader(const std::string& fileName) : source_(std::make_unique<FileByteSource>(fileName))
{
    const auto layout = source_->IsOpen() ? ReadSampleLayout(*source_) : std::nullopt;
    if (layout) layout_ = *layout;
    else source_.reset();
}

bool SampleReader::IsOpen() const
{
    return source_ != nullptr;
}

const SampleLayout& SampleReader::Layout() const
{
    return layout_;
}

size_t SampleReader::Read(uint64_t first, size_t count, float* out) const
{
    if (!source_ || first >= layout_.FrameCount) return 0;
    // With 1000 frames in the file, a request for 50 from frame 990 gives 10.
    const auto frames = static_cast<size_t>(std::min<uint64_t>(count, layout_.FrameCount - first));
    // The scratch buffer is shared by all calls, so one reader must not serve two threads at once.
    bytes_.resize(frames * layout_.BytesPerFrame);
    if (!source_->ReadAt(layout_.DataOffset + first * layout_.BytesPerFrame, bytes_.data(), bytes_.size())) return 0;
    DecodeFrames(layout_, bytes_.data(), frames, out);
    return frames;
}

}  // namespace ms
