// Cues proposed but not yet in the list (the generate dialog's "At silences" page): dashed
// lines in a colour of their own over the whole height of the lanes, ranges with a faint band,
// so they read as a suggestion beside the list's solid marks.

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/waveform/waveform_painter.h"

namespace ms {

const QColor kPreviewColor(0x00, 0x8a, 0x5c);
const QColor kPreviewFill(0x00, 0x8a, 0x5c, 40);

void PaintPreviewMarks(QPainter& painter, const WaveformScene& scene, const QRect& wave)
{
    const WaveformViewport& view = scene.Viewport;
    const auto x = [&](double frame) {
        return wave.left() + static_cast<int>(std::floor(std::clamp(view.XOfFrame(frame), -1.0, wave.width() + 1.0)));
    };
    QPen pen(kPreviewColor, 1, Qt::DashLine);
    painter.save();
    painter.setClipRect(wave);
    for (const CUEARRAY& cue : *scene.Preview) {
        const int begin = x(cue.Begin);
        if (cue.Length > 0) {
            const int end = x(static_cast<double>(cue.Begin) + cue.Length);
            if (end > begin) painter.fillRect(QRect(begin, wave.top(), end - begin, wave.height()), kPreviewFill);
        }
        painter.setPen(pen);
        painter.drawLine(begin, wave.top(), begin, wave.bottom());
    }
    painter.restore();
}

}  // namespace ms
