/*
 * Keeps the visible part of a file as a first frame and a zoom in frames per pixel. Zooming,
 * scrolling and resizing all end in Clamp, which pulls the view back inside the file.
 */
#include "ui/waveform/waveform_viewport.h"

#include <algorithm>

namespace ms {

void WaveformViewport::Reset(uint64_t totalFrames, int width)
{
    totalFrames_ = totalFrames;
    width_ = std::max(width, 1);
    first_ = 0;
    framesPerPixel_ = WholeFileFramesPerPixel();
}

void WaveformViewport::SetWidth(int width)
{
    // Asked before width_ changes, because the whole-file zoom depends on the width.
    const bool whole = ShowsWholeFile();
    width_ = std::max(width, 1);
    if (whole) framesPerPixel_ = WholeFileFramesPerPixel();
    Clamp();
}

double WaveformViewport::WholeFileFramesPerPixel() const
{
    // The floor also keeps the upper bound of the zoom clamps from dropping below the lower one.
    return std::max(static_cast<double>(totalFrames_) / width_, kMinFramesPerPixel);
}

void WaveformViewport::Zoom(double factor, double anchorX)
{
    const double anchorFrame = FrameAtX(anchorX);
    framesPerPixel_ = std::clamp(framesPerPixel_ * factor, kMinFramesPerPixel, WholeFileFramesPerPixel());
    // Halving 10 frames per pixel at x 100, from frame 0, gives 1000 - 100 * 5 = 500.
    first_ = anchorFrame - anchorX * framesPerPixel_;
    Clamp();
}

void WaveformViewport::ShowSpan(double first, double count)
{
    framesPerPixel_ = std::clamp(count / width_, kMinFramesPerPixel, WholeFileFramesPerPixel());
    // A span narrower than the finest zoom stays in the middle.
    first_ = first + count / 2 - VisibleFrames() / 2;
    Clamp();
}

void WaveformViewport::PlaceFrameAt(double frame, double x)
{
    first_ = frame - x * framesPerPixel_;
    Clamp();
}

void WaveformViewport::ScrollBy(double pixels)
{
    first_ += pixels * framesPerPixel_;
    Clamp();
}

void WaveformViewport::SetFirstFrame(double first)
{
    first_ = first;
    Clamp();
}

void WaveformViewport::Clamp()
{
    // A file shorter than the view gives 0, pinning it to the left.
    const double last = std::max(static_cast<double>(totalFrames_) - VisibleFrames(), 0.0);
    first_ = std::clamp(first_, 0.0, last);
}

}  // namespace ms
