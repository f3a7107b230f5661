// The channels' lanes: per pixel column the minimum to maximum of the frames
// it covers with the RMS drawn inside, taken from the summary, or from
// frames read directly when the summary's blocks are coarser than a column;
// zoomed in past one frame per column, a line through the sample values.

#include <QImage>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

#include "ui/waveform/waveform_painter.h"

namespace ms {
namespace {

const QColor kEnvelopeColor(0x2f, 0x5f, 0x9e);
const QColor kRmsColor(0x86, 0xa9, 0xd9);
const QColor kLaneLineColor(0xc8, 0xd0, 0xdc);

struct Lane {
    int Top = 0;
    int Height = 0;
    double Middle() const { return Top + Height / 2.0; }
    int Y(float value) const
    {
        return static_cast<int>(std::lround(Middle() - std::clamp(value, -1.0f, 1.0f) * (Height / 2.0 - 1)));
    }
};

Lane LaneOf(const QRect& wave, uint32_t channel, uint32_t channels)
{
    const int top = wave.top() + static_cast<int>(int64_t{wave.height()} * channel / channels);
    const int bottom = wave.top() + static_cast<int>(int64_t{wave.height()} * (channel + 1) / channels);
    return {top, bottom - top};
}

PeakValues ColumnFromSamples(const SampleWindow& samples, uint32_t channel, uint64_t first, uint64_t end)
{
    PeakValues values{1.0f, -1.0f, 0.0f};
    double squares = 0;
    for (uint64_t frame = first; frame < end; ++frame) {
        const float v = samples.Value(frame, channel);
        values.Min = std::min(values.Min, v);
        values.Max = std::max(values.Max, v);
        squares += double{v} * v;
    }
    values.Rms = static_cast<float>(std::sqrt(squares / static_cast<double>(end - first)));
    return values;
}

// A column's first frame. Columns of a whole block or more start on a
// block boundary of the summary level they are drawn from, so the summary
// folds whole blocks of that level only instead of the finer blocks at
// both ends; the boundary moves by less than a pixel.
uint64_t ColumnStart(const WaveformViewport& view, int x)
{
    const double frame = std::max(view.FrameAtX(x), 0.0);
    const double fpp = view.FramesPerPixel();
    const double block = fpp >= PeakSummary::kCoarseBlockFrames ? PeakSummary::kCoarseBlockFrames
                         : fpp >= PeakSummary::kFineBlockFrames ? PeakSummary::kFineBlockFrames
                                                                : 1.0;
    return static_cast<uint64_t>(std::round(frame / block) * block);
}

// The columns of one lane written straight into an image of their own,
// then drawn in one piece: a painter call per column would cost far more
// than its few pixels (the raster engine hands tall fills to its threads).
class ColumnLayer {
public:
    explicit ColumnLayer(const QRect& area) : area_(area), image_(area.size(), QImage::Format_ARGB32_Premultiplied)
    {
        image_.fill(Qt::transparent);
    }
    // Rows [top, bottom] of column x, in the painter's coordinates.
    void Fill(int x, int top, int bottom, const QColor& color)
    {
        const int column = x - area_.left();
        const int first = std::max(top - area_.top(), 0);
        const int last = std::min(bottom - area_.top(), image_.height() - 1);
        if (column < 0 || column >= image_.width()) return;
        const QRgb pixel = color.rgba();
        const qsizetype stride = image_.bytesPerLine() / 4;
        auto* bits = reinterpret_cast<QRgb*>(image_.bits()) + column;
        for (int row = first; row <= last; ++row) bits[row * stride] = pixel;
    }
    void Draw(QPainter& painter) const { painter.drawImage(area_.topLeft(), image_); }

private:
    QRect area_;
    QImage image_;
};

// Columns of minimum to maximum, with the RMS band inside.
void PaintColumns(QPainter& painter, const WaveformScene& scene, const QRect& wave, const Lane& lane, uint32_t channel)
{
    const WaveformViewport& view = scene.Viewport;
    const uint64_t done = scene.Summary->FramesDone();
    const bool direct = scene.Samples && view.FramesPerPixel() < PeakSummary::kFineBlockFrames;
    ColumnLayer layer(QRect(wave.left(), lane.Top, wave.width(), lane.Height));
    uint64_t first = ColumnStart(view, 0);
    for (int x = 0; x < wave.width() && first < done; ++x) {
        const uint64_t next = ColumnStart(view, x + 1);
        const uint64_t end = std::max(next, first + 1);
        const bool read = direct && scene.Samples->Holds(first, std::min(end, done));
        const PeakValues v = read ? ColumnFromSamples(*scene.Samples, channel, first, std::min(end, done))
                                  : scene.Summary->Range(channel, first, end - first);
        const int px = wave.left() + x;
        layer.Fill(px, lane.Y(v.Max), lane.Y(v.Min), kEnvelopeColor);
        const float low = std::max(-v.Rms, v.Min);
        const float high = std::min(v.Rms, v.Max);
        if (high > low) layer.Fill(px, lane.Y(high), lane.Y(low), kRmsColor);
        first = std::max(next, first);
    }
    layer.Draw(painter);
}

// Past one frame per pixel: the samples joined by a line, each marked once
// they are far enough apart to tell.
void PaintSampleLine(QPainter& painter, const WaveformScene& scene, const QRect& wave, uint32_t channel,
                     const Lane& lane)
{
    const WaveformViewport& view = scene.Viewport;
    const SampleWindow& samples = *scene.Samples;
    const auto first = static_cast<uint64_t>(std::max(std::floor(view.FirstFrame()), 0.0));
    const uint64_t end = std::min<uint64_t>(static_cast<uint64_t>(std::ceil(view.FrameAtX(wave.width()))) + 1,
                                            std::min(samples.First + samples.Frames, scene.Summary->TotalFrames()));
    QVarLengthArray<QPointF, 2048> points;
    for (uint64_t frame = std::max(first, samples.First); frame < end; ++frame)
        points.append(QPointF(wave.left() + view.XOfFrame(static_cast<double>(frame) + 0.5),
                              lane.Y(samples.Value(frame, channel))));
    painter.setPen(QPen(kEnvelopeColor, 1.5));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    if (1.0 / view.FramesPerPixel() >= 6)
        for (const QPointF& point : points) painter.drawEllipse(point, 2.0, 2.0);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

void PaintLanes(QPainter& painter, const WaveformScene& scene, const QRect& wave)
{
    const uint32_t channels = std::max<uint32_t>(scene.Summary->Channels(), 1);
    const bool sampleLine = scene.Samples && scene.Viewport.FramesPerPixel() < 1.0;
    for (uint32_t channel = 0; channel < channels; ++channel) {
        const Lane lane = LaneOf(wave, channel, channels);
        painter.setPen(QPen(kLaneLineColor, 0));
        painter.drawLine(wave.left(), static_cast<int>(lane.Middle()), wave.right(), static_cast<int>(lane.Middle()));
        if (channel > 0) painter.drawLine(wave.left(), lane.Top, wave.right(), lane.Top);
        if (sampleLine)
            PaintSampleLine(painter, scene, wave, channel, lane);
        else
            PaintColumns(painter, scene, wave, lane, channel);
    }
}

}  // namespace ms
