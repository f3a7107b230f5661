// The cues over the waveform: a point as a line, a range as a shaded span
// between its two edges, each labelled with its number and label where the
// label has room; the selected cue stands out, and a cue being dragged is
// drawn where the mouse has put it, with its time. Every cue also shows in
// the thin band under the ruler. Cues closer together than a few pixels
// would bury the audio under their lines: then they show only in the band
// and as ticks on the ruler, and only the selected one over the lanes.

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QVarLengthArray>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/frame_count.h"
#include "core/text_decoding.h"
#include "ui/waveform/waveform_painter.h"

namespace ms {
namespace {

const QColor kPointColor(0xd0, 0x3a, 0x20);
const QColor kRangeFill(0xf2, 0xb1, 0x34, 70);
const QColor kRangeEdge(0xc0, 0x74, 0x00);
const QColor kSelectedColor(0x00, 0x5f, 0xe6);
const QColor kSelectedFill(0x00, 0x5f, 0xe6, 50);
const QColor kLabelBackground(0xff, 0xff, 0xff, 210);
const QColor kBandPoint(0xd0, 0x3a, 0x20, 150);
const QColor kBandEdge(0xc0, 0x74, 0x00, 150);
const QColor kBandRange(0xf2, 0xb1, 0x34, 110);
constexpr int kLabelGap = 6;
// Fewer pixels than this per cue in view, on average, and the cues leave
// the lanes to the audio.
constexpr int kLeastPixelsPerCue = 4;
constexpr int kRulerTickHeight = 5;

struct Span {
    int Begin = 0;
    int End = 0;
};

// One label per pixel column at most: the first cue that begins there.
struct LabelCandidate {
    int X = 0;
    size_t Cue = 0;
};

class CueMarkPainter {
public:
    CueMarkPainter(QPainter& painter, const WaveformScene& scene, const WaveformLayout& layout)
        : painter_(painter), scene_(scene), wave_(layout.Wave), ruler_(layout.Ruler), band_(layout.CueBand),
          labelHeight_(layout.LabelHeight),
          coverage_(static_cast<size_t>(wave_.width()) + 2, 0), pointColumns_(static_cast<size_t>(wave_.width()), 0),
          edgeColumns_(static_cast<size_t>(wave_.width()), 0)
    {
    }

    void Paint()
    {
        const WaveformViewport& view = scene_.Viewport;
        const int64_t first = scene_.ListFrameOf(view.FirstFrame()) - 1;
        const int64_t end = scene_.ListFrameOf(view.FrameAtX(wave_.width())) + 1;
        CueSequence cues = *scene_.Cues;
        scene_.Positions->ForEachIn(cues, first, end, [this, &cues](size_t index) {
            if (!scene_.Drag || scene_.Drag->Cue != index) Collect(index, cues[index].Begin, cues[index].Length);
        });
        dense_ = collected_ * kLeastPixelsPerCue > static_cast<size_t>(wave_.width());
        DrawCollected();
        const int32_t selected = scene_.Drag ? static_cast<int32_t>(scene_.Drag->Cue) : scene_.SelectedCue;
        std::optional<Span> reserved;
        if (selected >= 0 && static_cast<size_t>(selected) < cues.size()) {
            const CUEARRAY& cue = cues[static_cast<size_t>(selected)];
            const int32_t begin = scene_.Drag ? scene_.Drag->Begin : cue.Begin;
            const int32_t length = scene_.Drag ? scene_.Drag->Length : cue.Length;
            DrawSelected(begin, length);
            reserved = DrawLabel(X(begin), static_cast<size_t>(selected), {});
        }
        DrawLabels(reserved);
        if (scene_.Drag) DrawDragTime();
    }

private:
    int X(int64_t listFrame) const
    {
        const double x = scene_.Viewport.XOfFrame(scene_.FileFrameOf(listFrame));
        return static_cast<int>(std::floor(std::clamp(x, -1.0, wave_.width() + 1.0)));
    }
    bool Inside(int x) const { return x >= 0 && x < wave_.width(); }

    void Collect(size_t index, int32_t begin, int32_t length)
    {
        ++collected_;
        const int x = X(begin);
        if (Inside(x) && (labels_.empty() || labels_.back().X != x)) labels_.push_back({x, index});
        if (length < 1) {
            if (Inside(x)) pointColumns_[static_cast<size_t>(x)] = 1;
            return;
        }
        const int right = X(int64_t{begin} + length);
        ++coverage_[static_cast<size_t>(std::max(x, 0))];
        --coverage_[static_cast<size_t>(std::min(right, wave_.width()) + 1)];
        if (Inside(x)) edgeColumns_[static_cast<size_t>(x)] = 1;
        if (Inside(right)) edgeColumns_[static_cast<size_t>(right)] = 1;
    }

    // Every column's colour goes into an image one row high, which is then
    // stretched over the lanes (or the ruler's foot), and the band, in one
    // call each: a long list marks hundreds of columns, and a painter call
    // per column would cost far more than its pixels. A point's line covers
    // a range's edge, an edge the shading.
    void DrawCollected()
    {
        QImage marks(wave_.width(), 1, QImage::Format_ARGB32_Premultiplied);
        QImage band(wave_.width(), 1, QImage::Format_ARGB32_Premultiplied);
        auto* markPixels = reinterpret_cast<QRgb*>(marks.bits());
        auto* bandPixels = reinterpret_cast<QRgb*>(band.bits());
        const QRgb shade = qPremultiply(kRangeFill.rgba());
        int depth = 0;
        for (int x = 0; x < wave_.width(); ++x) {
            depth += coverage_[static_cast<size_t>(x)];
            const auto column = static_cast<size_t>(x);
            const bool point = pointColumns_[column] != 0;
            const bool edge = edgeColumns_[column] != 0;
            bandPixels[x] = point ? qPremultiply(kBandPoint.rgba())
                            : edge  ? qPremultiply(kBandEdge.rgba())
                            : depth > 0 ? qPremultiply(kBandRange.rgba())
                                        : 0;
            if (dense_)
                markPixels[x] = point || edge ? kPointColor.rgba() : 0;
            else
                markPixels[x] = point ? kPointColor.rgba() : edge ? kRangeEdge.rgba() : depth > 0 ? shade : 0;
        }
        painter_.drawImage(band_, band);
        const QRect ticks(ruler_.left(), ruler_.bottom() + 1 - kRulerTickHeight, ruler_.width(), kRulerTickHeight);
        painter_.drawImage(dense_ ? ticks : wave_, marks);
    }

    void DrawSelected(int32_t begin, int32_t length)
    {
        const int x = X(begin);
        painter_.setPen(QPen(kSelectedColor, 2));
        if (length >= 1) {
            const int right = X(int64_t{begin} + length);
            painter_.fillRect(QRect(wave_.left() + x, wave_.top(), right - x, wave_.height()), kSelectedFill);
            if (Inside(right)) painter_.drawLine(wave_.left() + right, wave_.top(), wave_.left() + right, wave_.bottom());
        }
        if (Inside(x)) painter_.drawLine(wave_.left() + x, wave_.top(), wave_.left() + x, wave_.bottom());
    }

    QString LabelText(size_t index)
    {
        const CUEARRAY& cue = (*scene_.Cues)[index];
        const std::string_view label = DisplayText(cue.Label, LabelCodePage(cue, scene_.CodePage), scratch_);
        return QString::number(index + 1) + QLatin1Char(' ') +
               QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    }

    // Draws the label at `x` unless it would run into `taken`; returns the
    // columns it took.
    std::optional<Span> DrawLabel(int x, size_t index, const std::optional<Span>& taken)
    {
        if (!Inside(x)) return std::nullopt;
        const QString text = LabelText(index);
        const int width = painter_.fontMetrics().horizontalAdvance(text) + 4;
        const Span span{x + 2, x + 2 + width};
        if (taken && span.Begin < taken->End + kLabelGap && taken->Begin < span.End + kLabelGap) return std::nullopt;
        const QRect box(wave_.left() + span.Begin, wave_.top() + 1, width, labelHeight_);
        painter_.fillRect(box, kLabelBackground);
        painter_.setPen(static_cast<int32_t>(index) == scene_.SelectedCue ? kSelectedColor : Qt::black);
        painter_.drawText(box.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        return span;
    }

    // Left to right, a label goes where the one before it has ended; cues
    // too close to draw have no room for labels either.
    void DrawLabels(const std::optional<Span>& reserved)
    {
        if (dense_) return;
        const int selected = scene_.Drag ? static_cast<int>(scene_.Drag->Cue) : scene_.SelectedCue;
        int freeFrom = std::numeric_limits<int>::min();
        for (const LabelCandidate& candidate : labels_) {
            if (candidate.X < freeFrom || static_cast<int>(candidate.Cue) == selected) continue;
            if (const std::optional<Span> span = DrawLabel(candidate.X, candidate.Cue, reserved))
                freeFrom = span->End + kLabelGap;
        }
    }

    void DrawDragTime()
    {
        const CueDrag& drag = *scene_.Drag;
        const int64_t frame = drag.EndEdge ? int64_t{drag.Begin} + drag.Length : drag.Begin;
        const int32_t rate = scene_.ListRate > 0 ? scene_.ListRate : scene_.FileRate;
        if (rate <= 0) return;
        const QString text = QString::fromStdString(
            FormatCueTime(FramesToSeconds(frame, rate), scene_.Time, scene_.FileRate > 0 ? scene_.FileRate : rate));
        const QFontMetrics metrics = painter_.fontMetrics();
        const int width = metrics.horizontalAdvance(text) + 8;
        const int x = std::clamp(X(frame) + 4, 0, std::max(wave_.width() - width, 0));
        const QRect box(wave_.left() + x, wave_.bottom() - labelHeight_ - 2, width, labelHeight_);
        painter_.fillRect(box, kSelectedColor);
        painter_.setPen(Qt::white);
        painter_.drawText(box, Qt::AlignCenter, text);
    }

    QPainter& painter_;
    const WaveformScene& scene_;
    QRect wave_;
    QRect ruler_;
    QRect band_;
    int labelHeight_;
    size_t collected_ = 0;
    bool dense_ = false;
    std::vector<int> coverage_;
    std::vector<char> pointColumns_;
    std::vector<char> edgeColumns_;
    std::vector<LabelCandidate> labels_;
    std::string scratch_;
};

}  // namespace

void PaintCueMarks(QPainter& painter, const WaveformScene& scene, const WaveformLayout& layout)
{
    CueMarkPainter(painter, scene, layout).Paint();
}

}  // namespace ms
