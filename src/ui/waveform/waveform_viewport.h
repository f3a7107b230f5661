#pragma once
// Which frames of the audio file the waveform strip shows: the first frame
// at the left edge and how many frames one pixel column covers, from the
// whole file down to a few pixels per frame. Zooming keeps the frame under
// an anchor pixel (the mouse or the play position) where it is.

#include <cstdint>

namespace ms {

class WaveformViewport {
public:
    // At the finest zoom one frame takes this many pixels.
    static constexpr double kMinFramesPerPixel = 1.0 / 32.0;

    // A file of `totalFrames` shown `width` pixels wide; starts with the
    // whole file in view.
    void Reset(uint64_t totalFrames, int width);
    // The strip was resized: the left edge stays, the zoom stays unless the
    // whole file was in view, which it then still is.
    void SetWidth(int width);

    uint64_t TotalFrames() const { return totalFrames_; }
    int Width() const { return width_; }
    double FirstFrame() const { return first_; }
    double FramesPerPixel() const { return framesPerPixel_; }
    // Frames in view, at most the whole file.
    double VisibleFrames() const { return framesPerPixel_ * width_; }
    bool ShowsWholeFile() const { return framesPerPixel_ >= WholeFileFramesPerPixel(); }

    double XOfFrame(double frame) const { return (frame - first_) / framesPerPixel_; }
    double FrameAtX(double x) const { return first_ + x * framesPerPixel_; }

    // Multiplies the frames per pixel by `factor` (below 1 zooms in),
    // keeping the frame at pixel `anchorX` in place.
    void Zoom(double factor, double anchorX);
    // Shows frames [first, first + count) across the width.
    void ShowSpan(double first, double count);
    // Moves the view so that `frame` is at pixel `x`, as far as the file allows.
    void PlaceFrameAt(double frame, double x);
    // Moves the left edge by `pixels` (negative: back).
    void ScrollBy(double pixels);
    void SetFirstFrame(double first);

private:
    double WholeFileFramesPerPixel() const;
    void Clamp();

    uint64_t totalFrames_ = 0;
    int width_ = 1;
    double first_ = 0;
    double framesPerPixel_ = 1;
};

}  // namespace ms
