/*
 * Converts positions between the list's rate and the file's, splits the area into ruler, band and
 * lanes from top to bottom, and paints them back to front.
 */
#include "ui/waveform/waveform_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "core/frame_count.h"

namespace ms {
double WaveformScene::FileFrameOf(int64_t listFrame) const
{
    if (FileRate <= 0) return static_cast<double>(listFrame);
    return ConvertFrames(ClampToFrames(listFrame), ListRate, FileRate);
}

int64_t WaveformScene::ListFrameOf(double fileFrame) const
{
    const int32_t frame = ClampToFrames(static_cast<int64_t>(std::llround(fileFrame)));
    // Without both rates the frame comes back rounded and clamped but unconverted.
    if (FileRate <= 0 || ListRate <= 0) return frame;
    return ConvertFrames(frame, FileRate, ListRate);
}

WaveformLayout LayOutWaveform(const QRect& area, const QFontMetrics& metrics)
{
    WaveformLayout layout;
    const int rulerHeight = metrics.height() + 8;
    const int bandHeight = std::max(metrics.height() / 3, 4);
    layout.Ruler = QRect(area.left(), area.top(), area.width(), rulerHeight);
    layout.CueBand = QRect(area.left(), layout.Ruler.bottom() + 1, area.width(), bandHeight);
    const int waveTop = layout.CueBand.bottom() + 1;
    // QRect's bottom is its last row, hence the + 1: an area 100 high from 0 with font height 15
    // gives a ruler of 23, a band of 5 and lanes from 28, 72 high. In too small an area the lanes
    // keep one row.
    layout.Wave = QRect(area.left(), waveTop, area.width(), std::max(area.bottom() + 1 - waveTop, 1));
    layout.LabelHeight = metrics.height() + 2;
    return layout;
}

void PaintWaveform(QPainter& painter, const WaveformScene& scene, const WaveformLayout& layout)
{
    painter.fillRect(layout.Wave, QColor(0xf7, 0xf9, 0xfc));
    painter.fillRect(layout.CueBand, QColor(0xee, 0xf1, 0xf5));
    if (scene.Summary) {
        PaintLanes(painter, scene, layout.Wave);
    } else if (!scene.Message.isEmpty()) {
        painter.setPen(QColor(0x60, 0x60, 0x60));
        painter.drawText(layout.Wave.adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap, scene.Message);
    }
    PaintRuler(painter, scene, layout.Ruler);
    // After the ruler, whose fill would otherwise cover the ticks that crowded cues leave at its
    // foot.
    if (scene.Cues && scene.Positions && scene.Summary) PaintCueMarks(painter, scene, layout);
    if (scene.Preview && scene.Summary) PaintPreviewMarks(painter, scene, layout.Wave);
}

}  // namespace ms
